// Увеличение картинки по щелчку: ссылка на большую картинку
// открывает её поверх страницы; щелчок или Esc закрывает.
// Разметка: <a href="big.jpg" class="lightbox"><img src="small.jpg" alt="Описание"></a>
document.addEventListener('DOMContentLoaded', () => {
	const layer = document.createElement('div');
	Object.assign(layer.style, {
		position: 'fixed',
		inset: '0',
		background: 'rgba(0, 0, 0, 0.85)',
		display: 'none',
		alignItems: 'center',
		justifyContent: 'center',
		cursor: 'zoom-out',
		zIndex: '1000'
	});
	const picture = document.createElement('img');
	picture.style.maxWidth = '95vw';
	picture.style.maxHeight = '95vh';
	layer.appendChild(picture);
	document.body.appendChild(layer);
	const close = () => {
		layer.style.display = 'none';
		picture.removeAttribute('src');
	};
	layer.addEventListener('click', close);
	document.addEventListener('keydown', (event) => {
		if (event.key === 'Escape') {
			close();
		}
	});
	document.querySelectorAll('a.lightbox').forEach((link) => {
		link.addEventListener('click', (event) => {
			event.preventDefault();
			const small = link.querySelector('img');
			picture.src = link.href;
			picture.alt = small ? small.alt : '';
			layer.style.display = 'flex';
		});
	});
});

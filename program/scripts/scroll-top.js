// Кнопка «Наверх»: появляется, когда страницу прокрутили вниз,
// и плавно возвращает к началу. Кнопка создаётся сценарием сама.
document.addEventListener('DOMContentLoaded', () => {
	const button = document.createElement('button');
	button.type = 'button';
	button.textContent = '\u2191';
	button.title = 'Наверх';
	button.setAttribute('aria-label', 'Наверх');
	Object.assign(button.style, {
		position: 'fixed',
		right: '20px',
		bottom: '20px',
		width: '44px',
		height: '44px',
		fontSize: '22px',
		border: 'none',
		borderRadius: '50%',
		background: '#2980b9',
		color: '#ffffff',
		cursor: 'pointer',
		display: 'none'
	});
	document.body.appendChild(button);
	window.addEventListener('scroll', () => {
		button.style.display = window.scrollY > 300 ? 'block' : 'none';
	});
	button.addEventListener('click', () => {
		window.scrollTo({ top: 0, behavior: 'smooth' });
	});
});

// Плавная прокрутка к якорям: ссылки вида <a href="#contacts">
// ведут к элементу с id="contacts" не рывком, а плавно.
document.addEventListener('click', (event) => {
	const link = event.target.closest('a[href^="#"]');
	if (!link || link.getAttribute('href') === '#') {
		return;
	}
	const target = document.getElementById(decodeURIComponent(link.getAttribute('href').slice(1)));
	if (target) {
		event.preventDefault();
		target.scrollIntoView({ behavior: 'smooth', block: 'start' });
		history.pushState(null, '', link.getAttribute('href'));
	}
});

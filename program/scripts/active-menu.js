// Подсветка пункта меню текущей страницы: ссылке внутри <nav>,
// которая ведёт на открытую страницу, добавляется класс active.
// Стиль для неё, например: nav a.active { font-weight: bold; }
document.addEventListener('DOMContentLoaded', () => {
	const here = location.pathname.replace(/\/$/, '/index.html');
	document.querySelectorAll('nav a[href]').forEach((link) => {
		const path = new URL(link.getAttribute('href'), location.href).pathname.replace(/\/$/, '/index.html');
		if (path === here) {
			link.classList.add('active');
			link.setAttribute('aria-current', 'page');
		}
	});
});

// Текущий год во всех элементах с классом current-year,
// чтобы строку «© 2020–2025» не приходилось исправлять каждый январь.
// Разметка: <p>&copy; 2020&ndash;<span class="current-year"></span> Название сайта</p>
document.addEventListener('DOMContentLoaded', () => {
	const year = String(new Date().getFullYear());
	document.querySelectorAll('.current-year').forEach((element) => {
		element.textContent = year;
	});
});

// Сегодняшняя дата по-русски, например «12 марта 2025 г.».
// Разметка: <span id="today"></span>
document.addEventListener('DOMContentLoaded', () => {
	const place = document.getElementById('today');
	if (place) {
		place.textContent = new Date().toLocaleDateString('ru-RU', {
			day: 'numeric',
			month: 'long',
			year: 'numeric'
		});
	}
});

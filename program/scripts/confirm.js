// Подтверждение действия: ссылка или кнопка с атрибутом data-confirm
// сначала спрашивает пользователя и срабатывает, только если он согласен.
// Разметка: <a href="delete.php?id=5" data-confirm="Удалить запись?">Удалить</a>
document.addEventListener('click', (event) => {
	const element = event.target.closest('[data-confirm]');
	if (element && !window.confirm(element.dataset.confirm)) {
		event.preventDefault();
	}
});

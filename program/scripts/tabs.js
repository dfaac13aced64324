// Вкладки: щелчок по кнопке показывает свою панель и прячет остальные.
// Разметка:
// <div class="tabs">
// 	<button type="button" data-tab="one">Первая</button>
// 	<button type="button" data-tab="two">Вторая</button>
// 	<div class="tab-panel" id="one">Содержимое первой вкладки</div>
// 	<div class="tab-panel" id="two">Содержимое второй вкладки</div>
// </div>
// Стиль для выбранной кнопки, например: .tabs button.active { font-weight: bold; }
document.addEventListener('DOMContentLoaded', () => {
	document.querySelectorAll('.tabs').forEach((tabs) => {
		const buttons = tabs.querySelectorAll('[data-tab]');
		const show = (name) => {
			buttons.forEach((button) => button.classList.toggle('active', button.dataset.tab === name));
			tabs.querySelectorAll('.tab-panel').forEach((panel) => {
				panel.hidden = panel.id !== name;
			});
		};
		buttons.forEach((button) => {
			button.addEventListener('click', () => show(button.dataset.tab));
		});
		if (buttons.length > 0) {
			show(buttons[0].dataset.tab);
		}
	});
});

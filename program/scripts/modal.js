// Всплывающее окно на основе элемента <dialog>.
// Разметка:
// <button type="button" data-open="hello">Открыть окно</button>
// <dialog id="hello">
// 	<p>Текст окна</p>
// 	<button type="button" data-close>Закрыть</button>
// </dialog>
// Окно закрывается кнопкой с атрибутом data-close, клавишей Esc или щелчком мимо окна.
document.addEventListener('click', (event) => {
	const opener = event.target.closest('[data-open]');
	if (opener) {
		const dialog = document.getElementById(opener.dataset.open);
		if (dialog) {
			dialog.showModal();
		}
		return;
	}
	if (event.target.closest('[data-close]')) {
		const dialog = event.target.closest('dialog');
		if (dialog) {
			dialog.close();
		}
		return;
	}
	if (event.target instanceof HTMLDialogElement) {
		event.target.close();
	}
});

// Кнопка «Копировать»: копирует в буфер обмена текст элемента,
// на который указывает атрибут data-copy.
// Разметка:
// <pre id="code">текст для копирования</pre>
// <button type="button" data-copy="code">Копировать</button>
document.addEventListener('click', (event) => {
	const button = event.target.closest('[data-copy]');
	if (!button) {
		return;
	}
	const source = document.getElementById(button.dataset.copy);
	if (!source) {
		return;
	}
	const caption = button.textContent;
	navigator.clipboard.writeText(source.innerText).then(() => {
		button.textContent = 'Скопировано';
		setTimeout(() => {
			button.textContent = caption;
		}, 1500);
	}, () => {
		button.textContent = 'Не удалось скопировать';
	});
});

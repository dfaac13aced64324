// Кнопка «Показать пароль» рядом с каждым полем пароля.
document.addEventListener('DOMContentLoaded', () => {
	document.querySelectorAll('input[type="password"]').forEach((field) => {
		const button = document.createElement('button');
		button.type = 'button';
		button.textContent = 'Показать';
		button.addEventListener('click', () => {
			const hidden = field.type === 'password';
			field.type = hidden ? 'text' : 'password';
			button.textContent = hidden ? 'Скрыть' : 'Показать';
			field.focus();
		});
		field.insertAdjacentElement('afterend', button);
	});
});

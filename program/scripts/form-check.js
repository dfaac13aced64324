// Проверка формы перед отправкой: обязательные поля (атрибут required)
// должны быть заполнены, адрес почты - похож на настоящий.
// Ошибки показываются под полями и не дают отправить форму.
// Разметка: <form class="checked-form" ...> ... <input name="email" type="email" required> ...
document.addEventListener('DOMContentLoaded', () => {
	document.querySelectorAll('form.checked-form').forEach((form) => {
		form.setAttribute('novalidate', '');
		form.addEventListener('submit', (event) => {
			let valid = true;
			form.querySelectorAll('.field-error').forEach((note) => note.remove());
			form.querySelectorAll('input, textarea, select').forEach((field) => {
				let message = '';
				const value = field.value.trim();
				if (field.required && value === '') {
					message = 'Заполните это поле.';
				} else if (field.type === 'email' && value !== '' && !/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(value)) {
					message = 'Проверьте адрес электронной почты.';
				}
				if (message) {
					valid = false;
					const note = document.createElement('div');
					note.className = 'field-error';
					note.style.color = '#c0392b';
					note.textContent = message;
					field.insertAdjacentElement('afterend', note);
				}
			});
			if (!valid) {
				event.preventDefault();
				const first = form.querySelector('.field-error');
				if (first && first.previousElementSibling) {
					first.previousElementSibling.focus();
				}
			}
		});
	});
});

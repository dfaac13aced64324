// Счётчик оставшихся символов для полей с атрибутом maxlength.
// Разметка: <textarea name="message" maxlength="500"></textarea>
document.addEventListener('DOMContentLoaded', () => {
	document.querySelectorAll('textarea[maxlength], input[maxlength]').forEach((field) => {
		const counter = document.createElement('div');
		counter.className = 'char-counter';
		counter.style.fontSize = 'smaller';
		counter.style.color = '#7f8c8d';
		field.insertAdjacentElement('afterend', counter);
		const update = () => {
			counter.textContent = 'Осталось символов: ' + (field.maxLength - field.value.length);
		};
		field.addEventListener('input', update);
		update();
	});
});

// Сценарий страницы index.html: считает нажатия кнопки.
'use strict';

function plural(number, forms) {
	const n = Math.abs(number) % 100;
	const last = n % 10;
	if (n > 10 && n < 20) {
		return forms[2];
	}
	if (last === 1) {
		return forms[0];
	}
	if (last >= 2 && last <= 4) {
		return forms[1];
	}
	return forms[2];
}

document.addEventListener('DOMContentLoaded', () => {
	const button = document.getElementById('counter-button');
	const result = document.getElementById('counter-result');
	let count = 0;
	button.addEventListener('click', () => {
		count++;
		result.textContent = 'Кнопку нажали ' + count + ' ' + plural(count, ['раз', 'раза', 'раз']) + '.';
	});
});

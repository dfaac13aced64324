// Склонение слова после числа: 1 файл, 2 файла, 5 файлов, 21 файл, 111 файлов.
// forms - три формы слова: для 1, для 2 и для 5.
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

// Пример: count + ' ' + plural(count, ['файл', 'файла', 'файлов'])

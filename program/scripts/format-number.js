// Число с пробелами между разрядами и запятой в дробной части,
// как принято по-русски: 1234567.5 -> «1 234 567,50».
function formatNumber(value, digits = 2) {
	return Number(value).toLocaleString('ru-RU', {
		minimumFractionDigits: digits,
		maximumFractionDigits: digits
	});
}

// Цена со знаком рубля: formatPrice(1500) -> «1 500,00» и знак рубля.
function formatPrice(value) {
	return Number(value).toLocaleString('ru-RU', { style: 'currency', currency: 'RUB' });
}

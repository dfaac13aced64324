// Параметры адресной строки: для адреса page.html?id=5&sort=name
// getParam('id') вернёт '5', а getParam('page') - null.
function getParam(name) {
	return new URLSearchParams(location.search).get(name);
}

// Адрес текущей страницы с изменённым параметром, например для ссылок сортировки:
// withParam('sort', 'date') -> 'page.html?id=5&sort=date'
function withParam(name, value) {
	const url = new URL(location.href);
	url.searchParams.set(name, value);
	return url.pathname + url.search;
}

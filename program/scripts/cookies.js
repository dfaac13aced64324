// Чтение, запись и удаление cookie.
// setCookie('city', 'Москва', 30) - запомнить на 30 дней.
function setCookie(name, value, days) {
	let text = encodeURIComponent(name) + '=' + encodeURIComponent(value) + '; path=/; SameSite=Lax';
	if (days) {
		const expires = new Date(Date.now() + days * 24 * 60 * 60 * 1000);
		text += '; expires=' + expires.toUTCString();
	}
	document.cookie = text;
}

// getCookie('city') - значение или null, если cookie нет.
function getCookie(name) {
	const key = encodeURIComponent(name) + '=';
	for (const part of document.cookie.split('; ')) {
		if (part.startsWith(key)) {
			return decodeURIComponent(part.slice(key.length));
		}
	}
	return null;
}

function deleteCookie(name) {
	setCookie(name, '', -1);
}

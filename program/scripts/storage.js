// Хранение настроек в браузере (localStorage): значения любых типов
// сохраняются в виде JSON и остаются после закрытия браузера.
function saveSetting(name, value) {
	try {
		localStorage.setItem(name, JSON.stringify(value));
	} catch (error) {
		// Хранилище недоступно или переполнено: настройка не сохранится.
	}
}

// loadSetting('theme', 'light') - сохранённое значение или значение по умолчанию.
function loadSetting(name, fallback) {
	try {
		const text = localStorage.getItem(name);
		return text === null ? fallback : JSON.parse(text);
	} catch (error) {
		return fallback;
	}
}

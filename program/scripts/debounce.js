// Отложенный вызов: функция срабатывает, только когда события
// перестали идти на заданное время (например, поиск по мере ввода).
function debounce(action, delay = 300) {
	let timer = null;
	return (...args) => {
		clearTimeout(timer);
		timer = setTimeout(() => action(...args), delay);
	};
}

// Пример: field.addEventListener('input', debounce(() => search(field.value), 500));

// Загрузка данных с сервера в формате JSON.
// Пример: loadJson('data.json').then((data) => console.log(data));
async function loadJson(url) {
	const response = await fetch(url, { headers: { Accept: 'application/json' } });
	if (!response.ok) {
		throw new Error('Сервер ответил ошибкой ' + response.status);
	}
	return response.json();
}

// Отправка формы без перезагрузки страницы.
// Пример: sendForm(document.querySelector('form')).then(() => alert('Отправлено'));
async function sendForm(form) {
	const response = await fetch(form.action, { method: 'POST', body: new FormData(form) });
	if (!response.ok) {
		throw new Error('Сервер ответил ошибкой ' + response.status);
	}
	return response.text();
}

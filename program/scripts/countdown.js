// Обратный отсчёт до заданной даты: «3 дн. 04:15:09».
// Разметка: <span id="countdown" data-date="2030-01-01T00:00:00"></span>
document.addEventListener('DOMContentLoaded', () => {
	const place = document.getElementById('countdown');
	if (!place) {
		return;
	}
	const target = new Date(place.dataset.date).getTime();
	const two = (n) => String(n).padStart(2, '0');
	const tick = () => {
		let left = Math.max(0, Math.floor((target - Date.now()) / 1000));
		const days = Math.floor(left / 86400);
		left -= days * 86400;
		const hours = Math.floor(left / 3600);
		left -= hours * 3600;
		const minutes = Math.floor(left / 60);
		const seconds = left - minutes * 60;
		place.textContent = days + ' дн. ' + two(hours) + ':' + two(minutes) + ':' + two(seconds);
		if (target <= Date.now()) {
			clearInterval(timer);
		}
	};
	const timer = setInterval(tick, 1000);
	tick();
});

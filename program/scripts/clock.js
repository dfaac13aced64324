// Часы, которые идут на странице: ЧЧ:ММ:СС.
// Разметка: <span id="clock"></span>
document.addEventListener('DOMContentLoaded', () => {
	const clock = document.getElementById('clock');
	if (!clock) {
		return;
	}
	const two = (n) => String(n).padStart(2, '0');
	const tick = () => {
		const now = new Date();
		clock.textContent = two(now.getHours()) + ':' + two(now.getMinutes()) + ':' + two(now.getSeconds());
	};
	tick();
	setInterval(tick, 1000);
});

// Аккордеон: из нескольких блоков <details> с классом accordion
// открытым остаётся только один.
// Разметка:
// <details class="accordion"><summary>Вопрос 1</summary><p>Ответ 1</p></details>
// <details class="accordion"><summary>Вопрос 2</summary><p>Ответ 2</p></details>
document.addEventListener('DOMContentLoaded', () => {
	const blocks = document.querySelectorAll('details.accordion');
	blocks.forEach((block) => {
		block.addEventListener('toggle', () => {
			if (block.open) {
				blocks.forEach((other) => {
					if (other !== block) {
						other.open = false;
					}
				});
			}
		});
	});
});

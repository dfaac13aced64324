'use strict';

// Сценарий выполняется, когда страница загружена и разобрана.
document.addEventListener('DOMContentLoaded', () => {

});

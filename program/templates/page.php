<?php
header('Content-Type: text/html; charset=windows-1251');

$title = 'Новая страница';
?>
<!DOCTYPE html>
<html lang="ru">
<head>
	<meta charset="windows-1251">
	<meta name="viewport" content="width=device-width, initial-scale=1">
	<title><?= htmlspecialchars($title, ENT_QUOTES, 'windows-1251') ?></title>
</head>
<body>
	<h1><?= htmlspecialchars($title, ENT_QUOTES, 'windows-1251') ?></h1>
	<p>Сегодня <?= date('d.m.Y') ?>.</p>
</body>
</html>

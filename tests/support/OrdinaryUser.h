#pragma once

#include <functional>
#include <optional>

// Permission bits bind an ordinary user but not root, and the tests may run
// as root. runAsOrdinaryUser runs `call` where the bits bind: directly when
// the process is no root, otherwise in a child process that has dropped to
// the user "nobody". The answer is what `call` returned (0 to 254), or
// std::nullopt when no ordinary user could be taken on. The files that `call`
// works on must be open to that user (a test folder made 0777).
std::optional<int> runAsOrdinaryUser(const std::function<int()> &call);

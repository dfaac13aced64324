#include "OrdinaryUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCouldNotDrop = 255;

bool dropToNobody()
{
    const passwd *nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0
           && setuid(nobody->pw_uid) == 0 && geteuid() != 0;
}

} // namespace

std::optional<int> runAsOrdinaryUser(const std::function<int()> &call)
{
    if (geteuid() != 0)
        return call();
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0)
        _exit(dropToNobody() ? call() & 0xFF : kCouldNotDrop);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) == kCouldNotDrop)
        return std::nullopt;
    return WEXITSTATUS(status);
}

#pragma once

#include <QStringList>

// Runs this test program again as a child with `arguments` (its output goes
// to this one's) and lets this process answer events until the child ends.
// The answer is the child's exit code, or -1 when it did not start, did not
// end within two minutes or crashed.
int runSelfUntilItEnds(const QStringList &arguments);

// Times HtmlDeclaresCharset, which the preview asks before it shows a page, on pages of
// 1 MB whose first tag holds 160,000 attributes of different names: a p element, and a meta
// element whose last attribute names a charset. Prints MB/s against a floor measured in the same run: a
// loop that counts the page's "<", "=" and blank bytes. The reader looks at each byte a
// bounded number of times, so the ratio stays the same however many attributes a tag holds.
#include "BenchTimes.h"

#include "platform/HtmlCharsetDeclaration.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kAttributes = 160000;
constexpr int kRuns = 15;

// The first tag `name` with kAttributes attributes of four-letter names, then `last`;
// padded with blanks to 1 MB.
QByteArray PageWithAttributes(const QByteArray &name, const QByteArray &last)
{
    constexpr qsizetype kPageSize = 1024 * 1024;
    QByteArray page = "<" + name;
    for (int i = 0; i < kAttributes; ++i) {
        page += ' ';
        for (int n = i, letter = 0; letter < 4; ++letter, n /= 26)
            page += char('a' + n % 26);
    }
    page += " " + last + ">";
    page += QByteArray(std::max<qsizetype>(0, kPageSize - page.size()), ' ');
    return page;
}

// Runs `job` kRuns times on `page`; answers the best and the median MB/s.
std::pair<double, double> Measure(const QByteArray &page, const std::function<void()> &job)
{
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        rates.push_back(double(page.size()) / (1024.0 * 1024.0) / (double(timer.nsecsElapsed()) / 1e9));
    }
    std::sort(rates.begin(), rates.end());
    return {rates.back(), rates[rates.size() / 2]};
}

} // namespace

int main()
{
    const QByteArray tagPage = PageWithAttributes("p", "a=1");
    const QByteArray metaPage = PageWithAttributes("meta", "charset=koi8-r");
    volatile qsizetype sink = 0;
    volatile bool declared = false;
    if (HtmlDeclaresCharset(tagPage) || !HtmlDeclaresCharset(metaPage)) {
        std::fprintf(stderr, "bench_charsetdeclaration: the pages read wrong\n");
        return 1;
    }

    const auto floor = Measure(tagPage, [&] {
        qsizetype count = 0;
        for (const char c : tagPage)
            count += c == '<' || c == '=' || c == ' ';
        sink = count;
    });
    const auto tag = Measure(tagPage, [&] { declared = HtmlDeclaresCharset(tagPage); });
    const auto meta = Measure(metaPage, [&] { declared = HtmlDeclaresCharset(metaPage); });

    std::printf("Reading the charset of 1 MB pages whose first tag holds %d attributes (%d runs each),\n"
                "MB/s best / median:\n",
                kAttributes, kRuns);
    std::printf("  floor (byte count)         %8.1f / %8.1f\n", floor.first, floor.second);
    std::printf("  HtmlDeclaresCharset, p     %8.1f / %8.1f\n", tag.first, tag.second);
    std::printf("  HtmlDeclaresCharset, meta  %8.1f / %8.1f\n", meta.first, meta.second);
    const double least = std::min(tag.second, meta.second) / floor.second;
    std::printf("  HtmlDeclaresCharset / floor, medians: %.3f and %.3f (at least 0.05 wanted)%s\n",
                tag.second / floor.second, meta.second / floor.second,
                benchtimes::Missed(least, 0.05, benchtimes::Wanted::AtLeast));
    return 0;
}

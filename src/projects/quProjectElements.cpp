#include "projects/quProjectElements.h"

#include "projects/quProjectElement.h"

quProjectElements::quProjectElements() = default;

quProjectElements::~quProjectElements()
{
    Clear();
}

quProjectElement *quProjectElements::Add(std::unique_ptr<quProjectElement> element)
{
    int &counter = quProjectFun::ElementKeyCounter();
    ++counter;
    if (!element)
        element = std::make_unique<quProjectElement>();
    element->Key = QStringLiteral("k") + QString::number(counter);
    m_items.push_back(std::move(element));
    return m_items.back().get();
}

quProjectElement *quProjectElements::Item(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return m_items[static_cast<size_t>(position - 1)].get();
}

quProjectElement *quProjectElements::Item(const QString &key) const
{
    return Item(indexOf(key) + 1);
}

void quProjectElements::Remove(int position)
{
    if (position < 1 || position > Count())
        return;
    // The element leaves the list before it ends, so that nothing it does
    // while ending can reach it through the list.
    std::unique_ptr<quProjectElement> removed = std::move(m_items[static_cast<size_t>(position - 1)]);
    m_items.erase(m_items.begin() + (position - 1));
}

void quProjectElements::Remove(const QString &key)
{
    Remove(indexOf(key) + 1);
}

int quProjectElements::RemoveIf(const std::function<bool(const quProjectElement *)> &leaves)
{
    // Each element is asked about while the list is whole, and those that go
    // leave it before they end.
    std::vector<bool> going(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        going[i] = leaves(m_items[i].get());
    std::vector<std::unique_ptr<quProjectElement>> kept;
    std::vector<std::unique_ptr<quProjectElement>> ending;
    kept.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        (going[i] ? ending : kept).push_back(std::move(m_items[i]));
    m_items = std::move(kept);
    return static_cast<int>(ending.size());
}

void quProjectElements::Clear()
{
    // Each element ends only after its own children have left it for the
    // list of those still to end, so that ending a tree of any depth takes no
    // recursion. The last ones go first, and each leaves its list before it
    // ends.
    std::vector<std::unique_ptr<quProjectElement>> ending;
    const auto takeAll = [&ending](std::vector<std::unique_ptr<quProjectElement>> &items) {
        for (std::unique_ptr<quProjectElement> &item : items)
            ending.push_back(std::move(item));
        items.clear();
    };
    takeAll(m_items);
    while (!ending.empty()) {
        std::unique_ptr<quProjectElement> element = std::move(ending.back());
        ending.pop_back();
        takeAll(element->Children.m_items);
    }
}

int quProjectElements::indexOf(const QString &key) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Key == key)
            return static_cast<int>(i);
    }
    return -1;
}

namespace quProjectFun {

int &ElementKeyCounter()
{
    static int counter = 0;
    return counter;
}

} // namespace quProjectFun

#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class quProjectElement;

// The ordered, keyed list of an element's children. It owns its elements:
// removing one ends it and everything below it. Positions count from 1.
class quProjectElements
{
public:
    quProjectElements();
    ~quProjectElements();
    quProjectElements(const quProjectElements &) = delete;
    quProjectElements &operator=(const quProjectElements &) = delete;

    // Appends `element` (a new, default element when none is given) under the
    // next key of the program-wide counter, "k" and its number, and returns
    // it. The element's Key is set to that key whatever it held.
    quProjectElement *Add(std::unique_ptr<quProjectElement> element = nullptr);

    // The element at a position from 1, or with a key; nullptr when none.
    quProjectElement *Item(int position) const;
    quProjectElement *Item(const QString &key) const;
    int Count() const { return static_cast<int>(m_items.size()); }

    // Removes (and so ends) the element; nothing when there is none.
    void Remove(int position);
    void Remove(const QString &key);
    // Removes (and so ends) every element that `leaves` picks, in one pass
    // over the list; the others keep their order. Answers how many went.
    int RemoveIf(const std::function<bool(const quProjectElement *)> &leaves);
    // Removes the elements from the last one on until none is left; a tree
    // of any depth ends without recursion.
    void Clear();

    // Walks the elements in list order.
    class const_iterator
    {
    public:
        using Base = std::vector<std::unique_ptr<quProjectElement>>::const_iterator;
        explicit const_iterator(Base it) : m_it(it) {}
        quProjectElement *operator*() const { return m_it->get(); }
        const_iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_it != other.m_it; }

    private:
        Base m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    int indexOf(const QString &key) const;

    std::vector<std::unique_ptr<quProjectElement>> m_items;
};

namespace quProjectFun {

// The number in the key given last; the project panel sets it to 0 when it
// starts, and nothing else lowers it, so no key is handed out twice.
int &ElementKeyCounter();

} // namespace quProjectFun

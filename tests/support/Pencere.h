#pragma once
// A window a test creates: deleted at the end of the test unless it closed
// (and deleted) itself meanwhile.

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

template <typename T>
struct Pencere
{
    QPointer<T> p;
    explicit Pencere(T *w) : p(w) {}
    ~Pencere()
    {
        if (p)
            delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    T *operator->() const { return p.data(); }
    T *get() const { return p.data(); }
    /// Still there and shown (a window that closed is hidden before it goes).
    bool acik() const { return !p.isNull() && p->isVisible(); }
};

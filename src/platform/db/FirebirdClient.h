#pragma once

// The Firebird C++ API as the data layer uses it. Included only by .cpp files
// of platform/db: no other header exposes Firebird's types.

#include "platform/db/DatabaseError.h"

#include <firebird/Interface.h>

#include <QString>

#include <utility>

namespace fb {

using namespace Firebird;

// The master interface of the client library.
IMaster *master();
IUtil *util();

// A status that throws FbException on every failing call.
class Status {
public:
    Status() : m_wrapper(master()->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    ThrowStatusWrapper *operator&() { return &m_wrapper; }
    ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    ThrowStatusWrapper m_wrapper;
};

// The error of a Firebird status as the program's DatabaseError.
DatabaseError toDatabaseError(IStatus *status, const QString &sqlText = QString());
DatabaseError toDatabaseError(const FbException &error, const QString &sqlText = QString());

// Runs a Firebird call and turns its failure into a DatabaseError.
template <class F>
auto call(const QString &sqlText, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException &e) {
        throw toDatabaseError(e, sqlText);
    }
}

// Holds one reference of a Firebird interface and releases it.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T *p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref &operator=(Ref &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    void reset(T *p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }
    T *release() { return std::exchange(m_p, nullptr); }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};

// A parameter buffer (DPB, TPB) built tag by tag.
class ParameterBlock {
public:
    explicit ParameterBlock(unsigned kind);
    ~ParameterBlock();
    ParameterBlock &tag(unsigned char tag);
    ParameterBlock &integer(unsigned char tag, int value);
    ParameterBlock &string(unsigned char tag, const QByteArray &value);
    unsigned length();
    const unsigned char *buffer();

private:
    Status m_status;
    IXpbBuilder *m_builder;
};

} // namespace fb

#pragma once
// Holds one reference of a reference-counted engine object and releases it when the test is done
// with it.

template <typename T> class Held
{
public:
    explicit Held(T* p = nullptr) : m_p(p) {}
    ~Held()
    {
        if (m_p)
            m_p->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p;
};

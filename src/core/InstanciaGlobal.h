#pragma once

// The one instance of a long-lived data module or window, reached through
// its global accessor (dtmSistema(), dtmCep() ...). Held as the last member
// of the object: it names the object from before the constructor's body
// runs until its destructor begins, and names nothing when the constructor
// fails.
//
//     class TdtmCep : public QObject {
//         ...
//         InstanciaGlobal<TdtmCep> m_instancia{this};
//     };
//     TdtmCep *dtmCep() { return InstanciaGlobal<TdtmCep>::atual(); }
template <class T>
class InstanciaGlobal {
public:
    explicit InstanciaGlobal(T *objeto)
        : m_objeto(objeto)
    {
        s_atual = objeto;
    }
    ~InstanciaGlobal()
    {
        if (s_atual == m_objeto)
            s_atual = nullptr;
    }
    InstanciaGlobal(const InstanciaGlobal &) = delete;
    InstanciaGlobal &operator=(const InstanciaGlobal &) = delete;

    static T *atual() { return s_atual; }

private:
    T *m_objeto;
    static inline T *s_atual = nullptr;
};

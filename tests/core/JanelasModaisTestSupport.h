#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Answers the modal windows a test opens through a modal call (ShowModal,
// exec): each new modal window that comes up gets the next action, once,
// when it has become the active window as a user meets it (on a busy
// machine that comes a little after it shows; a window that never becomes
// active is answered after a while all the same). An action that starts
// another modal loop of its own (a click that opens a window) must queue
// that click (ClicarDepois) so that the next window is answered too.
class RespostasModais {
public:
    using Acao = std::function<void(QWidget *janela)>;

    explicit RespostasModais(std::vector<Acao> acoes)
        : m_acoes(std::move(acoes))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { responder(); });
        m_timer.start(5);
    }

    // Names of the windows answered, in order.
    const QStringList &janelas() const { return m_nomes; }
    bool todasUsadas() const { return m_proxima == m_acoes.size(); }

private:
    void responder()
    {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || m_proxima == m_acoes.size())
            return;
        for (const QPointer<QWidget> &atendida : m_atendidas)
            if (atendida == janela)
                return;
        if (m_vista != janela) {
            m_vista = janela;
            m_prazoAtivacao.setRemainingTime(2000);
        }
        if (!janela->isActiveWindow() && !m_prazoAtivacao.hasExpired())
            return;
        m_atendidas << janela;
        m_nomes << janela->objectName();
        m_acoes[m_proxima++](janela);
    }

    std::vector<Acao> m_acoes;
    std::size_t m_proxima = 0;
    QList<QPointer<QWidget>> m_atendidas;
    QPointer<QWidget> m_vista;
    QDeadlineTimer m_prazoAtivacao;
    QStringList m_nomes;
    QTimer m_timer;
};

// Processes events until the condition holds or the time is up; whether it
// holds.
inline bool Aguardar(const std::function<bool()> &condicao, int ms = 10000)
{
    QDeadlineTimer prazo(ms);
    while (!condicao() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}

// A click that runs once the current handler has returned.
template <class Botao>
void ClicarDepois(Botao *botao)
{
    QTimer::singleShot(0, botao, [botao] { botao->click(); });
}

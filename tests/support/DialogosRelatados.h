#pragma once

// What the workstation programs with a system data module share: every box
// reported on the standard output, and the program's end reported too.

#include "core/EncerrarPrograma.h"
#include "platform/ui/DialogService.h"
#include "support/EstacaoComandos.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

inline QString linhaUnica(const QString &texto)
{
    return QString(texto).replace(u'\r', u' ').replace(u'\n', u' ');
}

// How the reported boxes answer a question.
enum class RespostaPerguntas { Nao, PelaEntrada, Sim };

// Every box is reported as "dialogo <text>"; questions are answered No (and
// reported as boxes), or reported as "pergunta <text>" and answered Yes or
// from the standard input ("sim" for Yes).
class DialogosRelatados : public DialogService {
public:
    explicit DialogosRelatados(bool perguntasPelaEntrada)
        : DialogosRelatados(perguntasPelaEntrada ? RespostaPerguntas::PelaEntrada : RespostaPerguntas::Nao)
    {
    }
    explicit DialogosRelatados(RespostaPerguntas resposta) : m_resposta(resposta) {}

    Button Message(Kind, const QString &text, Buttons buttons, const QString &) override
    {
        if (!(buttons & Yes)) {
            ResponderLinha(QStringLiteral("dialogo ") + linhaUnica(text));
            return Ok;
        }
        if (m_resposta == RespostaPerguntas::Nao) {
            ResponderLinha(QStringLiteral("dialogo ") + linhaUnica(text));
            return No;
        }
        ResponderLinha(QStringLiteral("pergunta ") + linhaUnica(text));
        if (m_resposta == RespostaPerguntas::Sim)
            return Yes;
        std::string resposta;
        return std::getline(std::cin, resposta) && resposta == "sim" ? Yes : No;
    }
    std::optional<QString> InputQuery(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> PasswordQuery(const QString &, const QString &) override { return {}; }
    QString OpenFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString SelectFolder(const QString &, const QString &) override { return {}; }
    void Beep() override {}
    void SetBusy(bool) override {}
    void ResetBusy() override {}

private:
    RespostaPerguntas m_resposta;
};

// Installs the reporting boxes, and an end of the program that says
// "encerrado" before it ends.
inline void PrepararEstacao(RespostaPerguntas resposta)
{
    SetDialogService(std::make_unique<DialogosRelatados>(resposta));
    DefinirTerminador([](int codigo) {
        ResponderLinha(QStringLiteral("encerrado"));
        std::fflush(nullptr);
        std::_Exit(codigo);
    });
}

inline void PrepararEstacao(bool perguntasPelaEntrada)
{
    PrepararEstacao(perguntasPelaEntrada ? RespostaPerguntas::PelaEntrada : RespostaPerguntas::Nao);
}

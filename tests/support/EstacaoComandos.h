#pragma once

// What the workstation programs of the several-workstations tests share:
// each talks with its test one line at a time on its standard streams.

#include "platform/db/Dataset.h"
#include "platform/ui/DialogService.h"

#include <QString>

#include <functional>
#include <iostream>
#include <string>

// One line of answer, flushed at once (the test is waiting for it).
inline void ResponderLinha(const QString &linha)
{
    std::cout << linha.toStdString() << std::endl;
}

// A dataset's state as the answers name it: "insert", "edit", "browse", and
// `outro` for any other.
inline const char *NomeEstadoDataset(DatasetState estado, const char *outro)
{
    switch (estado) {
    case DatasetState::Insert:
        return "insert";
    case DatasetState::Edit:
        return "edit";
    case DatasetState::Browse:
        return "browse";
    default:
        return outro;
    }
}

// Reads one command a line from the standard input, each split at its first
// blank into the command and its argument, until the input ends or
// `executar` returns false.
inline void LerComandos(const std::function<bool(const QString &comando, const QString &argumento)> &executar)
{
    std::string linha;
    while (std::getline(std::cin, linha)) {
        const QString texto = QString::fromStdString(linha);
        if (!executar(texto.section(u' ', 0, 0), texto.section(u' ', 1)))
            return;
    }
}

inline QString linhaUnica(const QString &texto)
{
    return QString(texto).replace(u'\r', u' ');
}

// Every box is reported as "dialogo <text>"; questions are answered No, or,
// when asked, from the standard input ("pergunta <text>", then "sim").
class DialogosRelatados : public DialogService {
public:
    explicit DialogosRelatados(bool perguntasPelaEntrada) : m_perguntasPelaEntrada(perguntasPelaEntrada) {}

    Button Message(Kind, const QString &text, Buttons buttons, const QString &) override
    {
        if (!(buttons & Yes)) {
            ResponderLinha(QStringLiteral("dialogo ") + linhaUnica(text));
            return Ok;
        }
        if (!m_perguntasPelaEntrada) {
            ResponderLinha(QStringLiteral("dialogo ") + linhaUnica(text));
            return No;
        }
        ResponderLinha(QStringLiteral("pergunta ") + linhaUnica(text));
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
    bool m_perguntasPelaEntrada;
};

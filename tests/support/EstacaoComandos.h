#pragma once

// What the workstation programs of the several-workstations tests share:
// each talks with its test one line at a time on its standard streams.

#include "platform/db/Dataset.h"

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

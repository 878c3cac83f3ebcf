#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// The daily error log: "log/log_yyyymmdd.txt" in the program's folder, one
// file per calendar day, appended to (the folder and the file are created
// when missing). Windows-1252 text with CR LF line ends; a character the
// code page lacks is written as "?".
//
// One entry:
//
//     (empty line)
//     dd/mm/yyyy hh:mm:ss - Módulo: M - Formulário: F - Versão: V - Computador: C - Usuário: U
//     (empty line)
//     body
//     ================================================================================== (82)
struct CabecalhoLog {
    QString modulo;
    QString formulario;
    QString versao;
    QString computador;
    QString usuario;
};

// The log folder and the day's file under a program folder ("/" at the end
// of the folder or not).
QString PastaLogErros(const QString &caminhoSistema);
QString ArquivoLogErros(const QString &caminhoSistema, TDateTime dia);

// The text of one entry; `corpo` is written as it is, its line ends turned
// into CR LF, followed by one line end.
QString EntradaLogErros(const CabecalhoLog &cabecalho, const QString &corpo, TDateTime quando);

// Appends one entry to the day's file of `quando`. A log that cannot be
// written never stops the program: the result is false and nothing is raised.
bool GravarLogErro(const QString &caminhoSistema, const CabecalhoLog &cabecalho, const QString &corpo,
                   TDateTime quando = Now());

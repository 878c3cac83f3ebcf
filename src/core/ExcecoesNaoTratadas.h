#pragma once

#include <QString>

#include <exception>

// Exceptions that no handler caught. At the event loop (the application's
// notify): EAbort, a refusal that has already said why, passes in silence;
// any other is written to the day's error log and shown, and the program
// goes on. Before the system data module exists the log goes to the
// program's folder with what is known of the program.
void TratarExcecaoNaoCapturada(std::exception_ptr excecao);

// The text an exception is logged and shown with.
QString MensagemDaExcecao(std::exception_ptr excecao);

// Logs an exception that leaves the program outside the event loop (an
// exception escaping main, a destructor or a thread) before the process is
// ended, through std::set_terminate.
void InstalarRegistroExcecoes();

#pragma once

#include <exception>
#include <functional>

// Handlers of windows run inside Qt's event dispatch, which no exception may
// cross. RunEvent runs one: a silent Abort() ends it quietly; any other
// exception goes to the program's handler of unexpected errors (by default a
// message box through the dialog service with the exception's text).
// Returns false when the handler did not finish.
bool RunEvent(const std::function<void()> &handler);

// Where unexpected errors of handlers go; an empty function puts the default
// back. The program's error log installs itself here.
void SetEventExceptionHandler(std::function<void(std::exception_ptr)> handler);

// Hands an exception caught by a control to the handler of unexpected errors
// (EAbort is dropped silently).
void HandleEventException(std::exception_ptr error);

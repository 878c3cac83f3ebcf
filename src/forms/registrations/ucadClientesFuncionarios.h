#pragma once

#include "core/umstLista.h"

#include <memory>

// "Cadastro de Funcionários Clientes da Loja": the shop's employees who buy
// as clients (QSV_CLIENTES with TP_CADASTRO "F"), with their credit limit,
// the credit still available and their point-of-sale password ("Senha").
//
// While the window is open the financial module registers every new client
// as an employee and keeps each client's analytic account in step; when it
// closes, however it closes, the module's clients go back to the statement,
// the registration flag and the chart-of-accounts mode they had before.
class TcadClientesFuncionarios : public TmstLista {
    Q_OBJECT
public:
    explicit TcadClientesFuncionarios(QWidget *owner = nullptr);
    ~TcadClientesFuncionarios() override;

    QPushButton *btnSenha;

    void FormClose() override;
    // Leaving the limit's column with a changed limit recomputes the
    // employee's available credit.
    void grdListaColExit();
    // Asks the employee's new password (masked, twice) and stores it.
    void btnSenhaClick();

private:
    class EstadoAnterior;
    std::unique_ptr<EstadoAnterior> m_anterior;
};

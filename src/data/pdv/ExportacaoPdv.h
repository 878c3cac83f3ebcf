#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// The registrations a point-of-sale installation needs, written as the
// exchange files (IntercambioPdv) into a folder: the data side of the
// window "Enviar Dados para o PDV".
class ExportacaoPdv {
public:
    // What the user ticked, and the chosen point of sale (0: none).
    struct Opcoes {
        bool configuracao = false;
        bool produtos = false;
        bool vendedores = false;
        bool clientes = false;
        bool formasPrazos = false;
        int idPontoVenda = 0;
    };

    explicit ExportacaoPdv(Connection &conexao) : m_conexao(conexao) {}

    // The first check the options fail, as its warning text; empty when
    // they pass. `semPontoVendaEscolhido` tells the third check apart (the
    // window then puts the focus on the lookup).
    QString Verificar(const Opcoes &opcoes, bool *semPontoVendaEscolhido = nullptr);

    // Writes the files the options call for into `pasta`, in the order of
    // the exchange, each announced through `informar` before it is written.
    // With the configuration the point of sale takes the settings' credit
    // limit form first (in its row, so that its file carries it). Returns
    // the names written. A failure raises and leaves no readable file.
    QStringList Exportar(const Opcoes &opcoes, const QString &pasta,
                         const std::function<void(const QString &linha)> &informar);

    // Records the send in the point of sale's row ("Último Envio de Dados",
    // DT_EXPORTACAO), once its files are delivered.
    void RegistrarEnvio(int idPontoVenda);

private:
    Connection &m_conexao;
};

#pragma once

#include "core/InstanciaGlobal.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QObject>
#include <QVariant>

// The prospects module's data module (PLK_ tables): prospects with their
// contacts and contact history, the contact history of clients and
// suppliers, the attendants (employees of the attendants' function),
// profiles, code tables and the geography. The first module data module
// created at start; it makes its settings row once. Reached through
// dtmPalinkor().
class TdtmPalinkor : public QObject {
    Q_OBJECT

public:
    explicit TdtmPalinkor(QObject *owner = nullptr);

    Query tblPotenciais{dtmSistema()->IBODatabase};
    Query tblPotenciaisContatos{dtmSistema()->IBODatabase};
    Query tblPotenciaisHistorico{dtmSistema()->IBODatabase};
    // Details of the financial module's clients and suppliers, which is
    // created after this one: the link is made when they first open.
    Query tblClientesHistorico{dtmSistema()->IBODatabase};
    Query tblFornecedoresHistorico{dtmSistema()->IBODatabase};
    Query tblConfiguracao{dtmSistema()->IBODatabase};
    // Employees whose function is the configured attendants' function.
    Query tblAtendentes{dtmSistema()->IBODatabase};
    Query tblPerfisClientes{dtmSistema()->IBODatabase};
    Query tblPerfisFornecedores{dtmSistema()->IBODatabase};
    Query tblPerfisPotenciais{dtmSistema()->IBODatabase};
    Query tblOrigens{dtmSistema()->IBODatabase};
    Query tblSegmentos{dtmSistema()->IBODatabase};
    Query tblAtividades{dtmSistema()->IBODatabase};
    Query tblAcoes{dtmSistema()->IBODatabase};
    Query tblSituacoes{dtmSistema()->IBODatabase};
    Query tblRegioes{dtmSistema()->IBODatabase};
    Query tblPaises{dtmSistema()->IBODatabase};
    Query tblEstados{dtmSistema()->IBODatabase};
    Query tblCidades{dtmSistema()->IBODatabase};
    Query tblBairros{dtmSistema()->IBODatabase};

    // The attendants' function of the settings row (0 without one).
    int FuncaoAtendente();

    // "Converter Cliente para Potencial": a new prospect from the current
    // client of `clientes` with copies of its contacts and history rows,
    // and the client made inactive ('I'); all or nothing. The client and its
    // rows remain. The new prospect's id.
    int ConverterClienteParaPotencial(Dataset &clientes, Dataset &contatos, Dataset &historico);

    // A contact-history row (tblClientesHistorico) for every client of
    // `clientes`, from the first: the date, and the action, attendant and
    // situation ids and the notes that are filled. All or nothing; the rows
    // written.
    struct RegistroHistorico {
        QDate data;
        QVariant acao;
        QVariant atendente;
        QVariant situacao;
        QString observacoes;
    };
    int RegistrarHistoricoClientes(Dataset &clientes, const RegistroHistorico &registro);

private:
    void prepararHistorico(Query &historico, const QString &nome, const QString &tabela, const QString &parte);
    void ligarFinanceiro();
    void DataModuleCreate();

    InstanciaGlobal<TdtmPalinkor> m_instancia{this};
};

TdtmPalinkor *dtmPalinkor();

#pragma once

class Connection;
class Dataset;
class QString;

// What the base windows (TmstMaster, TmstLista, TmstCadastro) take from the
// system data module: TdtmSistema provides it and installs itself at
// creation. Without one (windows built alone), the base windows skip what
// would need it.
class BaseFormServices {
public:
    virtual ~BaseFormServices() = default;

    // TdtmSistema.Formulario := the name of the window created last.
    virtual void SetFormulario(const QString &name) = 0;
    // The users (tblUsuarios, SIS_USUARIOS): the status bars show the last
    // editor's TX_NOME.
    virtual Dataset &Usuarios() = 0;
    // The quality-system identification of windows (tblIdentificacaoISO,
    // QLT_IDENTIFICACOES: TX_FORMULARIO, TX_IDENTIFICACAO).
    virtual Dataset &IdentificacaoISO() = 0;
    // The connection whose default transaction the windows commit and
    // refresh (IBODatabase).
    virtual Connection &Conexao() = 0;
};

// The services of the run; null when none is installed.
BaseFormServices *baseFormServices();
void SetBaseFormServices(BaseFormServices *services);

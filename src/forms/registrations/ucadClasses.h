#pragma once

#include "core/umstCadastro.h"

class DBComboBox;
class DBEdit;
class DBGrid;
class DBNavigator;

// "Classes": the product classes (OVN_CLASSES) with their description,
// code and whether the web site shows them ("Sim" / "Não"), and on the page
// "&Grupos" the groups of the class (OVN_GRUPOS) with their own navigator.
// The header and the groups take input only while a class is added or
// modified.
class TcadClasses : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadClasses(QWidget *owner = nullptr);

    DBEdit *edtDescricao;
    DBEdit *edtCodigo;
    DBComboBox *cmbSite;
    DBGrid *grdGrupos;
    DBNavigator *navGrupos;

    void btnNovoClick() override;
    void btnModificarClick() override;
};

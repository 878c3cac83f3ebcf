#pragma once

#include <QString>
#include <QStringList>

// Validation of fiscal XML against the official schemas shipped in
// resources/Schemas/, with libxml2: each schema file is compiled once per
// test process; documents are parsed without network access.

// The schema errors of the text (empty when valid); a text that is not
// well-formed XML gives its parser error. Esquema is relative to
// resources/Schemas/ ("mdfe/mdfe_v3.00.xsd").
QStringList ErrosDeEsquema(const QString &Xml, const QString &Esquema);

// True when the errors are exactly one: the Signature element that an
// unsigned document lacks.
bool SoFaltaAssinatura(const QStringList &Erros);

// The text of the first element named Tag (with its own tags), given the
// MDF-e namespace as default so that it validates on its own against the
// schema of a modal or of an event detail.
QString ElementoComNamespace(const QString &Xml, const QString &Tag);

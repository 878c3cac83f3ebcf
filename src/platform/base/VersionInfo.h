#pragma once

#include <QString>

// The program's version block, compiled in from the build's project version
// (what a Windows executable carries as its version resource).
struct VersionInfo {
    QString companyName;       // "Velquora"
    QString fileDescription;   // "Gestão Comercial"
    QString fileVersion;       // "2.80.255.0"
    QString productVersion;
    QString productName;       // "Ovani"
    QString originalFilename;  // "Ovani"
    QString internalName;
    QString legalCopyright;
    QString comments;          // empty

    static const VersionInfo &program();
};

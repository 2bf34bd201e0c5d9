// Screen texts that follow the loaded language. A widget bound to a key shows
// the key's text now and again after every language load, on every page of a
// navigator (the navigator redraws its pages when a language is loaded).
//
//   auto* label = new QLabel(this);
//   l10n::bind(label, "tanimli_kullanici");                  // label text
//   l10n::bind(field, "firma_kodu", l10n::Role::Placeholder);  // hint of a field
//   l10n::bind(button, "giris", l10n::Role::UpperText);       // "GİRİŞ" in Turkish
//   box->addItem(l10n::text("kablosuz"));                    // the text once
//
// Texts a page puts together itself are redrawn in its Page::retranslate().
#pragma once

#include <QString>

class QWidget;

namespace l10n {

enum class Role {
  Text,         // QLabel / button text
  UpperText,    // the same, in upper case as the language writes it
  Placeholder,  // the hint of a QLineEdit
};

// The key's text in the loaded language (as AppLocalizations::of answers it).
QString text(const char* key);

// Shows the key's text in the widget now and after every language load.
void bind(QWidget* widget, const QString& key, Role role = Role::Text);
// Shows the texts of the bound widgets in and below `root` anew.
void refresh(QWidget* root);

}  // namespace l10n

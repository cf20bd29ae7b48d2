#pragma once
// Qt's own texts (standard buttons such as "Cancel", file dialogs) in Japanese.
namespace minori {

// Installs Qt's Japanese catalogue from Qt's translations folder, or from "translations"
// beside the program where an installed copy carries its own; false when neither has it.
bool loadQtTranslations();

} // namespace minori

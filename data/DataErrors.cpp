/*
 * Builds the ordinary errors for closed lists, unknown fields, required fields and edits outside
 * Edit or Insert, with the field name quoted where one is given.
 */
#include "data/DataErrors.h"

namespace qev::data {

Error closedList() {
    return Error(QStringLiteral("Não é possível fazer esta operação: a lista está fechada."));
}

Error fieldNotFound(const QString& field) {
    return Error(QStringLiteral("O campo '%1' não foi encontrado.").arg(field));
}

Error fieldRequired(const QString& field) {
    return Error(QStringLiteral("O campo '%1' precisa de um valor.").arg(field));
}

Error notEditing(const QString& field) {
    return Error(
        QStringLiteral("Não é possível alterar o campo '%1': a lista não está em edição nem em inclusão.")
            .arg(field));
}

}  // namespace qev::data

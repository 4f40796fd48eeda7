#pragma once
// Turning argument tokens into reflection Values: whole numbers, decimals, "texts", true/false, null,
// node references, and [JSON arrays] read by the kind of the field or parameter they are for.
#include "app/console/command_line.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

class Engine;

// A word or quoted token; an array token is refused (its shape depends on a kind). Throws CommandError.
Value token_value(Engine& engine, const Token& token);
// Any token for a field or parameter of `kind` (and list element kind); throws CommandError.
Value token_value_for(Engine& engine, const Token& token, FieldKind kind, FieldKind element_kind);

} // namespace yearling

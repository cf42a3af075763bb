#include "script/brace_index.h"

namespace qm {

void buildBraceIndex(BraceIndex& index, const TStringList&) { index = BraceIndex{}; }
const BracePair* findIndexedBrace(const BraceIndex&, StreamPos) { return nullptr; }

}  // namespace qm

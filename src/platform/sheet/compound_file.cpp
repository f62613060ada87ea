/*
 * Wraps one stream of bytes in an OLE compound file with libgsf, wholly in memory, and returns the
 * result as a string.
 */
#include "platform/sheet/compound_file.h"

#include "platform/base/error.h"

#include <gsf/gsf.h>
#include <memory>

namespace korlith::sheet {
namespace {

template <typename Object>
auto owned(Object* object) {
    // Drops one reference at the end of the scope. Locals go in reverse order, so the child goes
    // before its container.
    return std::unique_ptr<Object, void (*)(void*)>(object, g_object_unref);
}

} // namespace

std::string compoundFile(const char* streamName, std::string_view stream) {
    const auto memory = owned(gsf_output_memory_new());
    const auto container = owned(gsf_outfile_msole_new(memory.get()));
    const auto child = owned(gsf_outfile_new_child(container.get(), streamName, false));
    // Closing the container closes the memory too.
    if (!gsf_output_write(child.get(), stream.size(), reinterpret_cast<const guint8*>(stream.data())) ||
        !gsf_output_close(child.get()) || !gsf_output_close(GSF_OUTPUT(container.get())))
        throw Error("The workbook could not be put together.");
    // These bytes belong to the memory output, so they are copied out before it is released.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return {bytes, bytes + gsf_output_size(memory.get())};
}

} // namespace korlith::sheet

# The Vulkan backend shipped with the toolkit, changed in a copy in the build folder:
# - It keeps the font atlas as an RGBA texture whose colour channels are all white: four bytes a
#   pixel where one carries the glyphs. The copy uploads the atlas's alpha channel alone (R8) and
#   reads it back through the image view as white with that alpha, which the unchanged shaders
#   draw alike.
# - Its swap chain images serve only as colour targets. The copy also lets them be copied from,
#   where the surface allows it, so that a drawn frame can be read back before it is presented.
# Each change must match the shipped source exactly; configuration stops when one no longer does.

function(_kx_replace_exactly text_var old new)
  string(FIND "${${text_var}}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The toolkit's Vulkan backend no longer holds:\n${old}")
  endif()
  string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
  set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

# Sets result to the path of the changed copy of the backend source.
function(kx_changed_vulkan_backend source result)
  file(READ "${source}" text)
  _kx_replace_exactly(text
    "GetTexDataAsRGBA32(&pixels, &width, &height);\n    size_t upload_size = width * height * 4 * sizeof(char);"
    "GetTexDataAsAlpha8(&pixels, &width, &height);\n    size_t upload_size = width * height * sizeof(char);")
  _kx_replace_exactly(text
    "info.imageType = VK_IMAGE_TYPE_2D;\n        info.format = VK_FORMAT_R8G8B8A8_UNORM;"
    "info.imageType = VK_IMAGE_TYPE_2D;\n        info.format = VK_FORMAT_R8_UNORM;")
  _kx_replace_exactly(text
    "info.viewType = VK_IMAGE_VIEW_TYPE_2D;\n        info.format = VK_FORMAT_R8G8B8A8_UNORM;"
    "info.viewType = VK_IMAGE_VIEW_TYPE_2D;\n        info.format = VK_FORMAT_R8_UNORM;\n        info.components = {VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_ONE,\n                           VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_R};")
  _kx_replace_exactly(text
    "check_vk_result(err);\n        if (info.minImageCount < cap.minImageCount)"
    "check_vk_result(err);\n        info.imageUsage |= cap.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT;\n        if (info.minImageCount < cap.minImageCount)")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/imgui_impl_vulkan_changed.cpp")
  # Rewritten only when it changes, so a new configuration compiles nothing again.
  file(WRITE "${out}.new" "${text}")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out}.new")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

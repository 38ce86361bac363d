/*
 * Draws ImGui frames into an SDL window through Vulkan and the toolkit's Vulkan backend. init
 * builds the instance, surface, adapter, device, swap chain and backend in that order, each step
 * needing the previous ones. new_frame rebuilds a swap chain flagged as stale, and render acquires
 * an image, records and submits the draw, can copy pixel rectangles back to the CPU, and presents.
 * Every Vulkan failure becomes a std::runtime_error, which create_gpu_renderer turns into an error
 * string.
 */
#include <SDL_vulkan.h>
#include <imgui.h>
#include <imgui_impl_vulkan.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "sdl/sdl_renderers.hpp"

namespace kx::platform {
namespace {

// Given both to the swap chain's creation and to the backend's MinImageCount, so the two always
// agree.
constexpr uint32_t kMinImageCount = 2;

// Spells out the error codes this renderer is likely to meet; any other code is shown by number,
// as "VkResult " followed by its integer value.
std::string result_name(VkResult result) {
    switch (result) {
        case VK_ERROR_OUT_OF_HOST_MEMORY:
            return "VK_ERROR_OUT_OF_HOST_MEMORY";
        case VK_ERROR_OUT_OF_DEVICE_MEMORY:
            return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case VK_ERROR_INITIALIZATION_FAILED:
            return "VK_ERROR_INITIALIZATION_FAILED";
        case VK_ERROR_DEVICE_LOST:
            return "VK_ERROR_DEVICE_LOST";
        case VK_ERROR_LAYER_NOT_PRESENT:
            return "VK_ERROR_LAYER_NOT_PRESENT";
        case VK_ERROR_EXTENSION_NOT_PRESENT:
            return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case VK_ERROR_FEATURE_NOT_PRESENT:
            return "VK_ERROR_FEATURE_NOT_PRESENT";
        case VK_ERROR_INCOMPATIBLE_DRIVER:
            return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case VK_ERROR_SURFACE_LOST_KHR:
            return "VK_ERROR_SURFACE_LOST_KHR";
        case VK_ERROR_NATIVE_WINDOW_IN_USE_KHR:
            return "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR";
        case VK_ERROR_OUT_OF_DATE_KHR:
            return "VK_ERROR_OUT_OF_DATE_KHR";
        default:
            return "VkResult " + std::to_string(static_cast<int>(result));
    }
}

// Failures inside the toolkit's Vulkan backend come back through this hook; as an exception
// they leave the frame like any other failure of the renderer.
void throw_on_error(VkResult result) {
    // Only negative results are errors; positive ones such as VK_SUBOPTIMAL_KHR or VK_TIMEOUT pass
    // through unchanged.
    if (result < 0) throw std::runtime_error("Vulkan: " + result_name(result));
}

void check(VkResult result, const char* call) {
    // The message names the failing call, for example "vkCreateBuffer:
    // VK_ERROR_OUT_OF_DEVICE_MEMORY".
    if (result < 0) throw std::runtime_error(std::string(call) + ": " + result_name(result));
}

// Gives the adapter type text stored in AdapterInfo; any type not listed is "Other".
const char* device_type_name(VkPhysicalDeviceType type) {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
            return "IntegratedGpu";
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
            return "DiscreteGpu";
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
            return "VirtualGpu";
        case VK_PHYSICAL_DEVICE_TYPE_CPU:
            return "Cpu";
        default:
            return "Other";
    }
}

// Hardware first; a CPU adapter only when nothing else can draw.
int preference(VkPhysicalDeviceType type) {
    // Lower is better, and pick_adapter keeps the lowest it sees; CPU adapters and any unlisted
    // type share the last rank, 4.
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
            return 0;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
            return 1;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
            return 2;
        case VK_PHYSICAL_DEVICE_TYPE_OTHER:
            return 3;
        default:
            return 4;
    }
}

// Picks a memory type of the adapter that has all the wanted properties; none when no type of
// the allowed ones has.
std::optional<uint32_t> memory_type(VkPhysicalDevice adapter, uint32_t allowed,
                                    VkMemoryPropertyFlags wanted) {
    VkPhysicalDeviceMemoryProperties properties;
    vkGetPhysicalDeviceMemoryProperties(adapter, &properties);
    // Bit i of allowed says memory type i may back the resource, so allowed = 0b0110 tests only
    // types 1 and 2, and the lowest index that has every wanted flag wins.
    for (uint32_t i = 0; i < properties.memoryTypeCount; ++i) {
        if ((allowed & (1u << i)) != 0 &&
            (properties.memoryTypes[i].propertyFlags & wanted) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

// A buffer the CPU reads after the GPU has copied a frame's pixels into it.
class ReadBackBuffer {
public:
    // Throws if the buffer cannot be created, no readable memory type exists, or allocation or
    // binding fails.
    ReadBackBuffer(VkPhysicalDevice adapter, VkDevice device, VkDeviceSize size) : device_(device) {
        VkBufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        info.size = size;
        // The buffer is only ever the destination of the GPU's image-to-buffer copy.
        info.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        check(vkCreateBuffer(device_, &info, nullptr, &buffer_), "vkCreateBuffer");
        VkMemoryRequirements needs;
        vkGetBufferMemoryRequirements(device_, buffer_, &needs);
        const auto type =
            memory_type(adapter, needs.memoryTypeBits,
                        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        if (!type) throw std::runtime_error("no memory the CPU can read a frame back into");
        VkMemoryAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        // The allocation uses the size the driver requires, which may be larger than the size
        // asked for.
        allocate.allocationSize = needs.size;
        allocate.memoryTypeIndex = *type;
        check(vkAllocateMemory(device_, &allocate, nullptr, &memory_), "vkAllocateMemory");
        check(vkBindBufferMemory(device_, buffer_, memory_, 0), "vkBindBufferMemory");
    }
    ~ReadBackBuffer() {
        // The buffer is destroyed before its memory is freed.
        if (buffer_ != VK_NULL_HANDLE) vkDestroyBuffer(device_, buffer_, nullptr);
        if (memory_ != VK_NULL_HANDLE) vkFreeMemory(device_, memory_, nullptr);
    }
    // Copies would free the same handles twice, so they are deleted.
    ReadBackBuffer(const ReadBackBuffer&) = delete;
    ReadBackBuffer& operator=(const ReadBackBuffer&) = delete;

    VkBuffer get() const { return buffer_; }
    // The buffer's bytes, mapped while the result lives.
    std::unique_ptr<const uint8_t, std::function<void(const uint8_t*)>> map() const {
        void* data = nullptr;
        // Maps the whole allocation; the deleter unmaps it, so this object must outlive the
        // returned pointer.
        check(vkMapMemory(device_, memory_, 0, VK_WHOLE_SIZE, 0, &data), "vkMapMemory");
        return {static_cast<const uint8_t*>(data),
                [device = device_, memory = memory_](const uint8_t*) {
                    vkUnmapMemory(device, memory);
                }};
    }

private:
    VkDevice device_;
    VkBuffer buffer_ = VK_NULL_HANDLE;
    VkDeviceMemory memory_ = VK_NULL_HANDLE;
};

// Records one image barrier that changes the layout and orders the given accesses between the two
// pipeline stages, with no queue family transfer.
void transition(VkCommandBuffer commands, VkImage image, VkImageLayout from, VkImageLayout to,
                VkAccessFlags from_access, VkAccessFlags to_access, VkPipelineStageFlags after,
                VkPipelineStageFlags before) {
    VkImageMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = from_access;
    barrier.dstAccessMask = to_access;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    // Colour aspect, first mip level only, first array layer only.
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdPipelineBarrier(commands, after, before, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

class VulkanRenderer final : public WindowRenderer {
public:
    // Builds nothing; init must run before any other call, and the destructor copes with any point
    // at which init stopped, since each handle is checked first.
    explicit VulkanRenderer(SDL_Window* window) : window_(window) {}

    ~VulkanRenderer() override {
        // Waits until no submitted frame still uses what is about to be destroyed.
        if (device_ != VK_NULL_HANDLE) vkDeviceWaitIdle(device_);
        if (backend_ready_) ImGui_ImplVulkan_Shutdown();
        // Once create_swapchain has given the surface to window_data_, DestroyWindow tears down
        // the surface along with the swap chain; before that, the surface is destroyed alone.
        if (window_data_.Surface != VK_NULL_HANDLE) {
            ImGui_ImplVulkanH_DestroyWindow(instance_, device_, &window_data_, nullptr);
        } else if (surface_ != VK_NULL_HANDLE) {
            vkDestroySurfaceKHR(instance_, surface_, nullptr);
        }
        if (pool_ != VK_NULL_HANDLE) vkDestroyDescriptorPool(device_, pool_, nullptr);
        // The device is destroyed before the instance that created it.
        if (device_ != VK_NULL_HANDLE) vkDestroyDevice(device_, nullptr);
        if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
    }

    // The surface must exist before pick_adapter, which checks present support against it; the
    // render pass that create_swapchain builds is needed by init_backend.
    void init() {
        create_instance();
        if (SDL_Vulkan_CreateSurface(window_, instance_, &surface_) != SDL_TRUE) {
            throw std::runtime_error(std::string("SDL_Vulkan_CreateSurface: ") + SDL_GetError());
        }
        pick_adapter();
        create_device();
        create_swapchain();
        init_backend();
    }

    void new_frame() override {
        // The rebuild waits while either dimension of the drawable is zero, as when the window is
        // minimised; the flag stays set, so render keeps returning false.
        if (rebuild_swapchain_) {
            int width = 0;
            int height = 0;
            SDL_Vulkan_GetDrawableSize(window_, &width, &height);
            if (width > 0 && height > 0) {
                ImGui_ImplVulkan_SetMinImageCount(kMinImageCount);
                ImGui_ImplVulkanH_CreateOrResizeWindow(instance_, adapter_, device_, &window_data_,
                                                       queue_family_, nullptr, width, height,
                                                       kMinImageCount);
                // The image index refers to the old swap chain's images, so it starts again at 0.
                window_data_.FrameIndex = 0;
                rebuild_swapchain_ = false;
            }
        }
        ImGui_ImplVulkan_NewFrame();
    }

    bool render(ImDrawData* draw_data, const std::array<float, 4>& clear,
                const FrameReadBack* read_back) override {
        int width = 0;
        int height = 0;
        SDL_Vulkan_GetDrawableSize(window_, &width, &height);
        // A drawable whose size differs from the swap chain's marks the chain stale, and the frame
        // is dropped instead of drawn at the old size.
        if (width != window_data_.Width || height != window_data_.Height) rebuild_swapchain_ = true;
        // A false result means nothing was presented this frame.
        if (rebuild_swapchain_ || draw_data->DisplaySize.x <= 0 || draw_data->DisplaySize.y <= 0) {
            return false;
        }
        // The clear colour is copied into the value the render pass clears with.
        for (int i = 0; i < 4; ++i) window_data_.ClearValue.color.float32[i] = clear[i];
        ImGui_ImplVulkanH_Window* wd = &window_data_;
        // The semaphore pair is chosen by SemaphoreIndex, which steps on its own, not by the image
        // index that the acquire returns.
        VkSemaphore acquired = wd->FrameSemaphores[wd->SemaphoreIndex].ImageAcquiredSemaphore;
        VkSemaphore complete = wd->FrameSemaphores[wd->SemaphoreIndex].RenderCompleteSemaphore;
        // A UINT64_MAX timeout waits for an image for as long as it takes.
        VkResult result = vkAcquireNextImageKHR(device_, wd->Swapchain, UINT64_MAX, acquired,
                                                VK_NULL_HANDLE, &wd->FrameIndex);
        // Both results mark the swap chain for rebuilding, and the frame is dropped.
        if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
            rebuild_swapchain_ = true;
            return false;
        }
        // Any other negative result throws.
        check(result, "vkAcquireNextImageKHR");

        ImGui_ImplVulkanH_Frame* fd = &wd->Frames[wd->FrameIndex];
        // The fence of this image's frame shows its previous command buffer has finished, so the
        // pool can be reset before it is recorded again.
        check(vkWaitForFences(device_, 1, &fd->Fence, VK_TRUE, UINT64_MAX), "vkWaitForFences");
        check(vkResetFences(device_, 1, &fd->Fence), "vkResetFences");
        check(vkResetCommandPool(device_, fd->CommandPool, 0), "vkResetCommandPool");
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        // The command buffer is recorded afresh for each frame.
        check(vkBeginCommandBuffer(fd->CommandBuffer, &begin), "vkBeginCommandBuffer");
        VkRenderPassBeginInfo pass = {};
        pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        pass.renderPass = wd->RenderPass;
        pass.framebuffer = fd->Framebuffer;
        // The render area covers the whole swap chain image.
        pass.renderArea.extent.width = static_cast<uint32_t>(wd->Width);
        pass.renderArea.extent.height = static_cast<uint32_t>(wd->Height);
        pass.clearValueCount = 1;
        pass.pClearValues = &wd->ClearValue;
        vkCmdBeginRenderPass(fd->CommandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
        ImGui_ImplVulkan_RenderDrawData(draw_data, fd->CommandBuffer);
        vkCmdEndRenderPass(fd->CommandBuffer);
        // The read-back buffer lives until the pictures are made from it below, then is freed on
        // return.
        std::optional<ReadBackBuffer> copy;
        // With readable_ false no copy is recorded, and present_if still runs, with an empty list
        // of pictures.
        if (read_back != nullptr && readable_) {
            copy.emplace(adapter_, device_, read_back_size(read_back->rects));
            record_read_back(fd->CommandBuffer, fd->Backbuffer, read_back->rects, copy->get());
        }
        check(vkEndCommandBuffer(fd->CommandBuffer), "vkEndCommandBuffer");

        // The GPU may run earlier stages before the image is acquired, and it waits only before
        // writing colour.
        VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &acquired;
        submit.pWaitDstStageMask = &wait_stage;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &fd->CommandBuffer;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &complete;
        // The fence is signalled when this submission finishes, which both the read-back wait and
        // this frame's next use rely on.
        check(vkQueueSubmit(queue_, 1, &submit, fd->Fence), "vkQueueSubmit");
        if (read_back != nullptr) {
            std::vector<Picture> pictures;
            if (copy) {
                // Blocks the CPU until the copy is done; the fence stays signalled, so this
                // frame's next wait returns at once.
                check(vkWaitForFences(device_, 1, &fd->Fence, VK_TRUE, UINT64_MAX),
                      "vkWaitForFences");
                pictures = pictures_from(read_back->rects, *copy);
            }
            // present_if decides from the pictures whether this frame is shown.
            if (!read_back->present_if(pictures)) {
                // An image that was acquired stays so until it is presented, and the semaphore
                // the drawing signalled stays signalled; a new swap chain starts without either.
                rebuild_swapchain_ = true;
                return false;
            }
        }

        VkPresentInfoKHR present = {};
        present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        present.waitSemaphoreCount = 1;
        // Presentation waits for the semaphore that the drawing signals.
        present.pWaitSemaphores = &complete;
        present.swapchainCount = 1;
        present.pSwapchains = &wd->Swapchain;
        present.pImageIndices = &wd->FrameIndex;
        result = vkQueuePresentKHR(queue_, &present);
        // Out of date counts as not presented; suboptimal was still presented, so it returns true
        // and only asks for a rebuild.
        if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
            rebuild_swapchain_ = true;
            return result == VK_SUBOPTIMAL_KHR;
        }
        check(result, "vkQueuePresentKHR");
        // Steps only after a successful present; with 3 images the index runs 0, 1, 2, 0.
        wd->SemaphoreIndex = (wd->SemaphoreIndex + 1) % wd->ImageCount;
        return true;
    }

    void upload_fonts() override {
        // No frame may still be using the font texture or this frame's command pool.
        check(vkDeviceWaitIdle(device_), "vkDeviceWaitIdle");
        if (fonts_uploaded_) {
            // The 1.86 backend cannot replace its font texture in place: start it afresh, with
            // the descriptor set of the old texture returned to the pool.
            ImGui_ImplVulkan_Shutdown();
            backend_ready_ = false;
            check(vkResetDescriptorPool(device_, pool_, 0), "vkResetDescriptorPool");
            init_backend();
        }
        // The current frame's command pool is borrowed; the device is idle, so nothing is using
        // it.
        ImGui_ImplVulkanH_Frame* fd = &window_data_.Frames[window_data_.FrameIndex];
        check(vkResetCommandPool(device_, fd->CommandPool, 0), "vkResetCommandPool");
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        check(vkBeginCommandBuffer(fd->CommandBuffer, &begin), "vkBeginCommandBuffer");
        ImGui_ImplVulkan_CreateFontsTexture(fd->CommandBuffer);
        check(vkEndCommandBuffer(fd->CommandBuffer), "vkEndCommandBuffer");
        VkSubmitInfo submit = {};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &fd->CommandBuffer;
        // Submitted without a fence; the wait for idle that follows stands in for one.
        check(vkQueueSubmit(queue_, 1, &submit, VK_NULL_HANDLE), "vkQueueSubmit");
        check(vkDeviceWaitIdle(device_), "vkDeviceWaitIdle");
        // The staging objects can go only after the upload has finished on the GPU.
        ImGui_ImplVulkan_DestroyFontUploadObjects();
        fonts_uploaded_ = true;
        release_font_pixels();
    }

    // Empty until pick_adapter has chosen an adapter.
    std::optional<AdapterInfo> adapter() const override { return adapter_info_; }

private:
    static VkDeviceSize read_back_size(const std::vector<PixelRect>& rects) {
        // Each rectangle takes width × height × 4 bytes, converted to VkDeviceSize before
        // multiplying so large sizes cannot overflow an int; rectangles of 10×2 and 3×3 give 4 +
        // 80 + 36 = 120.
        VkDeviceSize size = 4;  // a buffer is never empty
        for (const PixelRect& rect : rects) size += VkDeviceSize(rect.width) * rect.height * 4;
        return size;
    }

    // Copies the rectangles out of the presentable image, one after the other into the buffer.
    static void record_read_back(VkCommandBuffer commands, VkImage image,
                                 const std::vector<PixelRect>& rects, VkBuffer buffer) {
        // The render pass leaves the image ready for presenting; the barrier makes the copy wait
        // until colour writes are done.
        transition(commands, image, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                   VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
                   VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                   VK_PIPELINE_STAGE_TRANSFER_BIT);
        VkDeviceSize offset = 0;
        for (const PixelRect& rect : rects) {
            // Rectangles with no area are not copied; their offset step is computed as in
            // read_back_size and pictures_from, so all three agree on where each rectangle starts.
            if (rect.width > 0 && rect.height > 0) {
                VkBufferImageCopy region = {};
                region.bufferOffset = offset;
                // Colour aspect, mip level 0, first array layer, one layer.
                region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
                // bufferRowLength and bufferImageHeight stay 0, so rows are packed tightly at
                // width × 4 bytes each.
                region.imageOffset = {rect.x, rect.y, 0};
                region.imageExtent = {static_cast<uint32_t>(rect.width),
                                      static_cast<uint32_t>(rect.height), 1};
                vkCmdCopyImageToBuffer(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                                       buffer, 1, &region);
            }
            offset += VkDeviceSize(rect.width) * rect.height * 4;
        }
        // The image goes back to the present layout; nothing later in this submission touches it,
        // hence no destination access and the bottom-of-pipe stage.
        transition(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                   VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_ACCESS_TRANSFER_READ_BIT, 0,
                   VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    }

    std::vector<Picture> pictures_from(const std::vector<PixelRect>& rects,
                                       const ReadBackBuffer& copy) const {
        // The memory stays mapped while bytes lives, that is, through the whole loop.
        const auto bytes = copy.map();
        // readable_ admits only RGBA and BGRA formats, so anything but RGBA here is BGRA.
        const bool red_first = window_data_.SurfaceFormat.format == VK_FORMAT_R8G8B8A8_UNORM;
        std::vector<Picture> pictures;
        std::size_t offset = 0;
        for (const PixelRect& rect : rects) {
            // The pitch equals the tightly packed row size of the copy.
            const std::size_t pitch = static_cast<std::size_t>(rect.width) * 4;
            pictures.push_back(picture_from_rows(bytes.get() + offset, pitch, rect.width,
                                                 rect.height, red_first, false));
            // Steps by the same amount per rectangle as record_read_back, so each picture starts
            // where its copy was written.
            offset += pitch * static_cast<std::size_t>(rect.height);
        }
        return pictures;
    }

    void create_instance() {
        // The instance enables exactly the extensions SDL needs to make a surface for this window,
        // asked for once for the count and once for the names.
        unsigned count = 0;
        if (SDL_Vulkan_GetInstanceExtensions(window_, &count, nullptr) != SDL_TRUE) {
            throw std::runtime_error(std::string("SDL_Vulkan_GetInstanceExtensions: ") +
                                     SDL_GetError());
        }
        std::vector<const char*> extensions(count);
        SDL_Vulkan_GetInstanceExtensions(window_, &count, extensions.data());
        VkApplicationInfo app = {};
        app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        app.pApplicationName = "Kestrane";
        // Asks for the Vulkan 1.0 API.
        app.apiVersion = VK_API_VERSION_1_0;
        VkInstanceCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        info.pApplicationInfo = &app;
        info.enabledExtensionCount = count;
        info.ppEnabledExtensionNames = extensions.data();
        check(vkCreateInstance(&info, nullptr, &instance_), "vkCreateInstance");
    }

    // Returns the first queue family that can both draw and present to this surface, so one queue
    // serves both and no image changes hands between queues.
    std::optional<uint32_t> graphics_family_with_present(VkPhysicalDevice device) const {
        uint32_t count = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
        std::vector<VkQueueFamilyProperties> families(count);
        vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
        for (uint32_t i = 0; i < count; ++i) {
            VkBool32 present = VK_FALSE;
            vkGetPhysicalDeviceSurfaceSupportKHR(device, i, surface_, &present);
            if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0 && present == VK_TRUE) {
                return i;
            }
        }
        return std::nullopt;
    }

    void pick_adapter() {
        uint32_t count = 0;
        check(vkEnumeratePhysicalDevices(instance_, &count, nullptr), "vkEnumeratePhysicalDevices");
        std::vector<VkPhysicalDevice> devices(count);
        check(vkEnumeratePhysicalDevices(instance_, &count, devices.data()),
              "vkEnumeratePhysicalDevices");
        // best starts above every rank, so the first capable device is always taken; the strict
        // comparison keeps the earlier of two devices of the same rank, while a later discrete GPU
        // replaces an integrated one.
        int best = 99;
        for (VkPhysicalDevice device : devices) {
            VkPhysicalDeviceProperties properties;
            vkGetPhysicalDeviceProperties(device, &properties);
            const auto family = graphics_family_with_present(device);
            if (!family || preference(properties.deviceType) >= best) continue;
            best = preference(properties.deviceType);
            adapter_ = device;
            queue_family_ = *family;
            adapter_info_ = AdapterInfo{properties.deviceName,
                                        device_type_name(properties.deviceType), "Vulkan"};
        }
        // Reached when no device has a family that can both draw and present to the surface.
        if (adapter_ == VK_NULL_HANDLE) {
            throw std::runtime_error("no Vulkan adapter can draw to this window");
        }
    }

    void create_device() {
        // One queue at full priority, from the family pick_adapter chose; the swap chain is the
        // only device extension enabled.
        const float priority = 1.0f;
        VkDeviceQueueCreateInfo queue = {};
        queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queue.queueFamilyIndex = queue_family_;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
        const char* extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
        VkDeviceCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        info.queueCreateInfoCount = 1;
        info.pQueueCreateInfos = &queue;
        info.enabledExtensionCount = 1;
        info.ppEnabledExtensionNames = extensions;
        check(vkCreateDevice(adapter_, &info, nullptr, &device_), "vkCreateDevice");
        // Queue 0 of that family is the only one created.
        vkGetDeviceQueue(device_, queue_family_, 0, &queue_);

        // Room for 16 sets of combined image samplers; individual sets may be freed, and
        // upload_fonts resets the whole pool.
        VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 16}};
        VkDescriptorPoolCreateInfo pool = {};
        pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        pool.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
        pool.maxSets = 16;
        pool.poolSizeCount = 1;
        pool.pPoolSizes = sizes;
        check(vkCreateDescriptorPool(device_, &pool, nullptr, &pool_), "vkCreateDescriptorPool");
    }

    void create_swapchain() {
        window_data_.Surface = surface_;
        // Preferred formats in order, all with the sRGB nonlinear colour space, for the backend to
        // choose from.
        const VkFormat formats[] = {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM,
                                    VK_FORMAT_B8G8R8_UNORM, VK_FORMAT_R8G8B8_UNORM};
        window_data_.SurfaceFormat = ImGui_ImplVulkanH_SelectSurfaceFormat(
            adapter_, surface_, formats, 4, VK_COLORSPACE_SRGB_NONLINEAR_KHR);
        // FIFO is the only mode asked for, and every Vulkan implementation that presents supports
        // it.
        VkPresentModeKHR modes[] = {VK_PRESENT_MODE_FIFO_KHR};
        window_data_.PresentMode =
            ImGui_ImplVulkanH_SelectPresentMode(adapter_, surface_, modes, 1);
        int width = 0;
        int height = 0;
        SDL_Vulkan_GetDrawableSize(window_, &width, &height);
        // The swap chain, its images, render pass and framebuffers are sized to the drawable at
        // this moment.
        ImGui_ImplVulkanH_CreateOrResizeWindow(instance_, adapter_, device_, &window_data_,
                                               queue_family_, nullptr, width, height,
                                               kMinImageCount);
        // The swap chain's images can be copied from where the surface allows it (the
        // backend asks for that then), and only 4-byte pixels are read back.
        VkSurfaceCapabilitiesKHR surface;
        check(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(adapter_, surface_, &surface),
              "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
        const VkFormat format = window_data_.SurfaceFormat.format;
        // When false, render records no copies at all.
        readable_ = (surface.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0 &&
                    (format == VK_FORMAT_B8G8R8A8_UNORM || format == VK_FORMAT_R8G8B8A8_UNORM);
    }

    // Runs from init and again from upload_fonts after the descriptor pool is reset; it needs the
    // render pass and image count of the current swap chain.
    void init_backend() {
        ImGui_ImplVulkan_InitInfo info = {};
        info.Instance = instance_;
        info.PhysicalDevice = adapter_;
        info.Device = device_;
        info.QueueFamily = queue_family_;
        info.Queue = queue_;
        info.DescriptorPool = pool_;
        info.MinImageCount = kMinImageCount;
        info.ImageCount = window_data_.ImageCount;
        info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
        // Backend failures throw through throw_on_error instead of being ignored.
        info.CheckVkResultFn = throw_on_error;
        if (!ImGui_ImplVulkan_Init(&info, window_data_.RenderPass)) {
            throw std::runtime_error("ImGui_ImplVulkan_Init failed");
        }
        // From here on the destructor and upload_fonts shut the backend down before dropping it.
        backend_ready_ = true;
    }

    SDL_Window* window_;
    VkInstance instance_ = VK_NULL_HANDLE;
    VkSurfaceKHR surface_ = VK_NULL_HANDLE;
    VkPhysicalDevice adapter_ = VK_NULL_HANDLE;
    uint32_t queue_family_ = 0;
    VkDevice device_ = VK_NULL_HANDLE;
    VkQueue queue_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    ImGui_ImplVulkanH_Window window_data_;
    std::optional<AdapterInfo> adapter_info_;
    bool backend_ready_ = false;
    bool fonts_uploaded_ = false;
    bool rebuild_swapchain_ = false;
    bool readable_ = false;  // the swap chain's images can be read back
};

}  // namespace

// The window must be created with this flag for SDL_Vulkan_CreateSurface to work on it.
Uint32 gpu_window_flag() {
    return SDL_WINDOW_VULKAN;
}

std::expected<std::unique_ptr<WindowRenderer>, std::string> create_gpu_renderer(
    SDL_Window* window) {
    // The renderer is heap-allocated first, so a failed init still destroys whatever handles it
    // had made.
    auto renderer = std::make_unique<VulkanRenderer>(window);
    try {
        renderer->init();
    } catch (const std::exception& failure) {
        // The exception text becomes the error, and the half-built renderer is destroyed when this
        // scope ends.
        return std::unexpected(failure.what());
    }
    // The unique_ptr to VulkanRenderer converts to the WindowRenderer pointer that the result
    // holds.
    return renderer;
}

}  // namespace kx::platform

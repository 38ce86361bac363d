/*
 * Draws the toolkit's frames with Direct3D 12 into a two-buffer flip swap chain made on the SDL
 * window's handle. create_gpu_renderer tries each hardware adapter in turn and then WARP,
 * returning the first renderer whose init succeeds, or every failure message joined by "; " if
 * none does. init builds, in order, the device, the queue and heaps, the swap chain, the
 * per-buffer allocators and targets with one shared command list and fence, and then the toolkit
 * backend; it must finish before new_frame or render. Before reusing a back buffer's allocator,
 * each frame waits for the fence value signalled after that buffer's last present; resize and font
 * upload first wait for the whole queue. Com holds each interface and releases it on reset,
 * reassignment or destruction.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <d3d12.h>
#include <dxgi1_4.h>
#include <imgui.h>
#include <imgui_impl_dx12.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sdl/sdl_renderers.hpp"
#include "windows/d3d12_failure.hpp"
#include "windows/d3d12_frame_capture.hpp"
#include "windows/d3d12_library.hpp"
#include "windows/utf16_text.hpp"

namespace kx::platform {
namespace {

// Two back buffers, each with its own allocator, target, view and fence value in frames_; the RTV
// heap and the backend's frame count use the same number.
constexpr UINT kBufferCount = 2;
// Both the swap chain and the backend's pipeline use this format; resize passes
// DXGI_FORMAT_UNKNOWN, which keeps it.
constexpr DXGI_FORMAT kFormat = DXGI_FORMAT_R8G8B8A8_UNORM;

// Holds one COM reference.
template <typename T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // The moved-from holder is left empty, so only one Com releases the reference.
    Com(Com&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    Com& operator=(Com&& other) noexcept {
        reset();
        ptr_ = std::exchange(other.ptr_, nullptr);
        return *this;
    }
    ~Com() { reset(); }
    void reset() {
        // ptr_ is cleared before Release is called, so the holder is already empty whatever
        // Release does.
        if (ptr_ != nullptr) std::exchange(ptr_, nullptr)->Release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For the creating call; drops what was held before.
    void** out() {
        reset();
        // For creators that take an interface id and a void** out parameter, as the __uuidof calls
        // below do.
        return reinterpret_cast<void**>(&ptr_);
    }
    // For calls whose out parameter is typed, such as EnumAdapters1 and CreateSwapChainForHwnd.
    T** out_typed() {
        reset();
        return &ptr_;
    }

private:
    T* ptr_ = nullptr;
};

// The adapter's kind under the names the self test reports. Direct3D knows only software
// adapters (WARP and the basic display driver) and whether memory is shared with the CPU.
std::string device_type(ID3D12Device* device, const DXGI_ADAPTER_DESC1& desc) {
    // The software flag is checked before any query, so WARP reports "Cpu" whatever its
    // architecture data says.
    if ((desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0) return "Cpu";
    D3D12_FEATURE_DATA_ARCHITECTURE architecture = {};
    if (FAILED(device->CheckFeatureSupport(D3D12_FEATURE_ARCHITECTURE, &architecture,
                                           sizeof architecture))) {
        return "Other";
    }
    // UMA means memory shared with the CPU, so the adapter counts as integrated.
    return architecture.UMA ? "IntegratedGpu" : "DiscreteGpu";
}

// The toolkit's Direct3D 12 backend draws one point on one pixel and leaves out the frame's
// DisplayFramebufferScale, which carries the zoom (and the display's scale); the frame would then
// fill only part of the window. In pixels, it fills the window as on the other renderers.
void scale_to_framebuffer(ImDrawData* draw_data) {
    // Example: at scale (2, 2) a vertex at (10, 5) moves to (20, 10), and a DisplaySize of 640×360
    // becomes 1280×720.
    const ImVec2 scale = draw_data->FramebufferScale;
    if (scale.x == 1.0f && scale.y == 1.0f) return;
    for (int i = 0; i < draw_data->CmdListsCount; ++i) {
        for (ImDrawVert& vertex : draw_data->CmdLists[i]->VtxBuffer) {
            vertex.pos = ImVec2(vertex.pos.x * scale.x, vertex.pos.y * scale.y);
        }
    }
    // Clip rectangles are scaled with the vertices; otherwise the scissor would still cut at point
    // size.
    draw_data->ScaleClipRects(scale);
    draw_data->DisplayPos =
        ImVec2(draw_data->DisplayPos.x * scale.x, draw_data->DisplayPos.y * scale.y);
    draw_data->DisplaySize =
        ImVec2(draw_data->DisplaySize.x * scale.x, draw_data->DisplaySize.y * scale.y);
    // A scale of 1 marks the data as already in pixels, so a second pass over the same draw data
    // returns at the check above instead of scaling twice.
    draw_data->FramebufferScale = ImVec2(1.0f, 1.0f);
}

HWND window_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // info.version must be filled by SDL_VERSION before the call. The throw covers both a failed
    // query and a window that is not a Windows one, since the swap chain needs an HWND.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        throw std::runtime_error(std::string("SDL_GetWindowWMInfo: ") + SDL_GetError());
    }
    return info.info.win.window;
}

class D3D12Renderer final : public WindowRenderer {
public:
    // Only stores the window; nothing else is usable until init.
    explicit D3D12Renderer(SDL_Window* window) : window_(window) {}

    ~D3D12Renderer() override {
        // queue_ is empty when init failed before creating it. The wait comes first so the backend
        // never frees objects the GPU is still using.
        if (queue_) wait_idle_quietly();
        // backend_ready_ is set only after ImGui_ImplDX12_Init succeeded, so Shutdown runs only
        // for a started backend.
        if (backend_ready_) ImGui_ImplDX12_Shutdown();
        if (fence_event_ != nullptr) CloseHandle(fence_event_);
    }

    // Starts on one adapter; throws with the failing call when it cannot.
    void init(PFN_D3D12_CREATE_DEVICE create_device, IDXGIFactory4* factory,
              IDXGIAdapter1* adapter) {
        DXGI_ADAPTER_DESC1 desc = {};
        check(adapter->GetDesc1(&desc), "IDXGIAdapter1::GetDesc1");
        // The device is requested at feature level 11_0 as its minimum.
        check(create_device(adapter, D3D_FEATURE_LEVEL_11_0, __uuidof(ID3D12Device), device_.out()),
              "D3D12CreateDevice");
        adapter_info_ = AdapterInfo{utf8_from_utf16(desc.Description),
                                    device_type(device_.get(), desc), "Dx12"};
        // The order matters: the swap chain needs the queue, the targets need the chain and RTV
        // heap, and the backend needs the SRV heap.
        create_queue_and_heaps();
        create_swap_chain(factory);
        create_frame_objects();
        start_backend();
    }

    void new_frame() override {
        int width = 0;
        int height = 0;
        // This is the size in pixels, the unit the swap chain uses, not in window points.
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        // A size of zero, as when the window is minimized, keeps the current buffers. Otherwise a
        // resize happens only on change, for example 1280×720 becoming 1281×720.
        if (width > 0 && height > 0 &&
            (static_cast<UINT>(width) != width_ || static_cast<UINT>(height) != height_)) {
            resize(static_cast<UINT>(width), static_cast<UINT>(height));
        }
        ImGui_ImplDX12_NewFrame();
    }

    bool render(ImDrawData* draw_data, const std::array<float, 4>& clear,
                const FrameReadBack* read_back) override {
        // With nothing to show, nothing is recorded, presented or signalled.
        if (draw_data->DisplaySize.x <= 0 || draw_data->DisplaySize.y <= 0) return false;
        scale_to_framebuffer(draw_data);
        // With the flip model, the chain chooses which buffer comes next, and that choice selects
        // the Frame.
        const UINT back = swap_chain_->GetCurrentBackBufferIndex();
        Frame& frame = frames_[back];
        // The allocator may only be reset once the GPU has finished the lists recorded from it. A
        // fence_value of 0 means the buffer was never submitted, so there is nothing to wait for.
        wait_for(frame.fence_value);
        check(frame.allocator->Reset(), "ID3D12CommandAllocator::Reset");
        check(list_->Reset(frame.allocator.get(), nullptr), "ID3D12GraphicsCommandList::Reset");

        // Between frames each buffer is in the present state; it is returned to that state before
        // the list closes.
        transition(frame.target.get(), D3D12_RESOURCE_STATE_PRESENT,
                   D3D12_RESOURCE_STATE_RENDER_TARGET);
        list_->ClearRenderTargetView(frame.view, clear.data(), 0, nullptr);
        list_->OMSetRenderTargets(1, &frame.view, FALSE, nullptr);
        // The backend's font descriptor lives in srv_heap_, so the heap must be bound before the
        // backend draws.
        ID3D12DescriptorHeap* heaps[] = {srv_heap_.get()};
        list_->SetDescriptorHeaps(1, heaps);
        ImGui_ImplDX12_RenderDrawData(draw_data, list_.get());
        std::optional<D3D12FrameCapture> capture;
        // The capture gets the same list after the draw, along with a way to move the target's
        // state, so its work runs in the same submission.
        if (read_back != nullptr) {
            const auto move_target = [&](D3D12_RESOURCE_STATES from, D3D12_RESOURCE_STATES to) {
                transition(frame.target.get(), from, to);
            };
            capture.emplace(device_.get(), list_.get(), frame.target.get(), move_target,
                            read_back->rects);
        }
        transition(frame.target.get(), D3D12_RESOURCE_STATE_RENDER_TARGET,
                   D3D12_RESOURCE_STATE_PRESENT);
        check(list_->Close(), "ID3D12GraphicsCommandList::Close");
        ID3D12CommandList* lists[] = {list_.get()};
        queue_->ExecuteCommandLists(1, lists);
        if (capture) {
            // Waiting for the whole queue finishes the copies before present_if looks at the
            // pictures.
            wait_idle();
            // A buffer held back is drawn again by the next frame: the list left it in the
            // present state and the wait above finished its work.
            if (!read_back->present_if(capture->pictures())) return false;
        }
        // A sync interval of 1 presents on the next vertical blank.
        check(swap_chain_->Present(1, 0), "IDXGISwapChain::Present");
        // The value is waited on when this buffer comes round again. Example: frame n on buffer 0
        // signals 5, and frame n+2, back on buffer 0, waits for 5.
        frame.fence_value = signal();
        return true;
    }

    void upload_fonts() override {
        // Waiting first means the old font texture is no longer in use when the backend releases
        // it.
        wait_idle();
        // The 1.86 backend makes its font texture with its other device objects.
        ImGui_ImplDX12_InvalidateDeviceObjects();
        if (!ImGui_ImplDX12_CreateDeviceObjects()) {
            throw std::runtime_error("ImGui_ImplDX12_CreateDeviceObjects failed");
        }
        release_font_pixels();
    }

    // This stays empty until init has read the adapter and created the device.
    std::optional<AdapterInfo> adapter() const override { return adapter_info_; }

private:
    struct Frame {
        Com<ID3D12CommandAllocator> allocator;
        Com<ID3D12Resource> target;
        D3D12_CPU_DESCRIPTOR_HANDLE view = {};
        // This is the fence value signalled after this buffer's last present; it stays 0 until the
        // first present.
        UINT64 fence_value = 0;
    };

    void create_queue_and_heaps() {
        D3D12_COMMAND_QUEUE_DESC queue = {};
        // The swap chain and the command list both use this direct queue.
        queue.Type = D3D12_COMMAND_LIST_TYPE_DIRECT;
        check(device_->CreateCommandQueue(&queue, __uuidof(ID3D12CommandQueue), queue_.out()),
              "ID3D12Device::CreateCommandQueue");
        D3D12_DESCRIPTOR_HEAP_DESC rtv = {};
        rtv.Type = D3D12_DESCRIPTOR_HEAP_TYPE_RTV;
        rtv.NumDescriptors = kBufferCount;
        check(device_->CreateDescriptorHeap(&rtv, __uuidof(ID3D12DescriptorHeap), rtv_heap_.out()),
              "ID3D12Device::CreateDescriptorHeap");
        // One shader-visible descriptor: the font texture, the only texture the program draws.
        D3D12_DESCRIPTOR_HEAP_DESC srv = {};
        srv.Type = D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV;
        srv.NumDescriptors = 1;
        // The heap is shader-visible so the pixel shader can sample the font through the GPU
        // handle given to the backend.
        srv.Flags = D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE;
        check(device_->CreateDescriptorHeap(&srv, __uuidof(ID3D12DescriptorHeap), srv_heap_.out()),
              "ID3D12Device::CreateDescriptorHeap");
    }

    void create_swap_chain(IDXGIFactory4* factory) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        // A window reporting 0 pixels gets a 1×1 chain; new_frame resizes it once a positive,
        // different size appears.
        width_ = static_cast<UINT>(std::max(width, 1));
        height_ = static_cast<UINT>(std::max(height, 1));
        const HWND hwnd = window_handle(window_);
        DXGI_SWAP_CHAIN_DESC1 desc = {};
        desc.Width = width_;
        desc.Height = height_;
        desc.Format = kFormat;
        desc.SampleDesc.Count = 1;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = kBufferCount;
        desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
        desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
        Com<IDXGISwapChain1> chain;
        // For Direct3D 12 the chain is created on the command queue, not on the device.
        check(factory->CreateSwapChainForHwnd(queue_.get(), hwnd, &desc, nullptr, nullptr,
                                              chain.out_typed()),
              "IDXGIFactory2::CreateSwapChainForHwnd");
        // IDXGISwapChain3 provides GetCurrentBackBufferIndex, which render relies on. The
        // IDXGISwapChain1 reference is released when chain leaves scope.
        check(chain->QueryInterface(__uuidof(IDXGISwapChain3), swap_chain_.out()),
              "IDXGISwapChain1::QueryInterface");
        // The program has no full-screen mode; Alt+Enter would switch into one.
        factory->MakeWindowAssociation(hwnd, DXGI_MWA_NO_ALT_ENTER);
    }

    void create_frame_objects() {
        // The increment depends on the device; the views for the back buffers are laid out one
        // after another from the heap's start.
        const UINT step = device_->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
        D3D12_CPU_DESCRIPTOR_HANDLE view = rtv_heap_->GetCPUDescriptorHandleForHeapStart();
        for (Frame& frame : frames_) {
            frame.view = view;
            view.ptr += step;
            check(device_->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                  __uuidof(ID3D12CommandAllocator),
                                                  frame.allocator.out()),
                  "ID3D12Device::CreateCommandAllocator");
        }
        // A list is created open, so it is closed at once; the first Reset in render expects a
        // closed list.
        check(device_->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT,
                                         frames_[0].allocator.get(), nullptr,
                                         __uuidof(ID3D12GraphicsCommandList), list_.out()),
              "ID3D12Device::CreateCommandList");
        check(list_->Close(), "ID3D12GraphicsCommandList::Close");
        check(device_->CreateFence(0, D3D12_FENCE_FLAG_NONE, __uuidof(ID3D12Fence), fence_.out()),
              "ID3D12Device::CreateFence");
        // The event is auto-reset, so each wait consumes one completion.
        fence_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (fence_event_ == nullptr) fail("CreateEventW", HRESULT_FROM_WIN32(GetLastError()));
        create_targets();
    }

    void create_targets() {
        for (UINT i = 0; i < kBufferCount; ++i) {
            // resize also calls this; each buffer's view is written into the handle laid out by
            // create_frame_objects.
            check(swap_chain_->GetBuffer(i, __uuidof(ID3D12Resource), frames_[i].target.out()),
                  "IDXGISwapChain::GetBuffer");
            device_->CreateRenderTargetView(frames_[i].target.get(), nullptr, frames_[i].view);
        }
    }

    // The backend and its device objects now, so that a shader or pipeline the adapter cannot
    // make fails this renderer before the application starts, not in its first frame.
    void start_backend() {
        // The backend gets the same buffer count and format, plus the single descriptor of
        // srv_heap_ for its font texture.
        if (!ImGui_ImplDX12_Init(device_.get(), kBufferCount, kFormat, srv_heap_.get(),
                                 srv_heap_->GetCPUDescriptorHandleForHeapStart(),
                                 srv_heap_->GetGPUDescriptorHandleForHeapStart())) {
            throw std::runtime_error("ImGui_ImplDX12_Init failed");
        }
        // The flag is set before CreateDeviceObjects so that, if it fails, the destructor still
        // shuts the backend down.
        backend_ready_ = true;
        if (!ImGui_ImplDX12_CreateDeviceObjects()) {
            throw std::runtime_error("ImGui_ImplDX12_CreateDeviceObjects failed");
        }
    }

    void resize(UINT width, UINT height) {
        // ResizeBuffers fails while any reference to the old buffers remains, so the GPU is
        // drained and the targets released first.
        wait_idle();
        for (Frame& frame : frames_) frame.target.reset();
        // Passing 0 and DXGI_FORMAT_UNKNOWN keeps the buffer count and format.
        check(swap_chain_->ResizeBuffers(0, width, height, DXGI_FORMAT_UNKNOWN, 0),
              "IDXGISwapChain::ResizeBuffers");
        // The stored size changes only after a successful resize; after a throw the sizes still
        // differ, so the next new_frame tries again.
        width_ = width;
        height_ = height;
        create_targets();
    }

    void transition(ID3D12Resource* resource, D3D12_RESOURCE_STATES before,
                    D3D12_RESOURCE_STATES after) {
        D3D12_RESOURCE_BARRIER barrier = {};
        barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
        barrier.Transition.pResource = resource;
        barrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
        barrier.Transition.StateBefore = before;
        barrier.Transition.StateAfter = after;
        list_->ResourceBarrier(1, &barrier);
    }

    UINT64 signal() {
        // Values start at 1, so 0 never names a signal and wait_for can treat it as having nothing
        // to wait for.
        const UINT64 value = ++last_signalled_;
        check(queue_->Signal(fence_.get(), value), "ID3D12CommandQueue::Signal");
        return value;
    }

    void wait_for(UINT64 value) {
        // Returns at once when the value is 0 or the GPU has already reached it.
        if (value == 0 || fence_->GetCompletedValue() >= value) return;
        check(fence_->SetEventOnCompletion(value, fence_event_),
              "ID3D12Fence::SetEventOnCompletion");
        WaitForSingleObject(fence_event_, INFINITE);
    }

    // Signalling and then waiting for that value means everything submitted so far has finished.
    void wait_idle() { wait_for(signal()); }

    // For the destructor, which must not throw: a lost device has nothing left to wait for.
    void wait_idle_quietly() {
        // init may have thrown before the fence or the event existed.
        if (!fence_ || fence_event_ == nullptr) return;
        const UINT64 value = ++last_signalled_;
        // A failure here returns without waiting instead of throwing.
        if (FAILED(queue_->Signal(fence_.get(), value))) return;
        if (fence_->GetCompletedValue() < value &&
            SUCCEEDED(fence_->SetEventOnCompletion(value, fence_event_))) {
            WaitForSingleObject(fence_event_, INFINITE);
        }
    }

    SDL_Window* window_;
    Com<ID3D12Device> device_;
    Com<ID3D12CommandQueue> queue_;
    Com<ID3D12DescriptorHeap> rtv_heap_;
    Com<ID3D12DescriptorHeap> srv_heap_;
    Com<IDXGISwapChain3> swap_chain_;
    Com<ID3D12GraphicsCommandList> list_;
    Com<ID3D12Fence> fence_;
    HANDLE fence_event_ = nullptr;
    UINT64 last_signalled_ = 0;
    // Indexed by the swap chain's current back-buffer index.
    std::array<Frame, kBufferCount> frames_;
    // The chain's last size in pixels; new_frame compares the window against it.
    UINT width_ = 0;
    UINT height_ = 0;
    std::optional<AdapterInfo> adapter_info_;
    bool backend_ready_ = false;
};

// The hardware adapters in the system's order of preference; the basic display driver is a
// software adapter and is left to WARP's turn.
std::vector<Com<IDXGIAdapter1>> hardware_adapters(IDXGIFactory4* factory) {
    std::vector<Com<IDXGIAdapter1>> adapters;
    for (UINT i = 0;; ++i) {
        Com<IDXGIAdapter1> adapter;
        // The loop ends when enumeration reports no adapter at the index.
        if (factory->EnumAdapters1(i, adapter.out_typed()) == DXGI_ERROR_NOT_FOUND) break;
        DXGI_ADAPTER_DESC1 desc = {};
        // Adapters whose description cannot be read are skipped along with the software ones.
        if (FAILED(adapter->GetDesc1(&desc)) || (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0) {
            continue;
        }
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

}  // namespace

Uint32 gpu_window_flag() {
    // The swap chain is made on the window's handle, so the window needs no extra SDL creation
    // flag.
    return 0;
}

std::expected<std::unique_ptr<WindowRenderer>, std::string> create_gpu_renderer(
    SDL_Window* window) {
    // Collects each failed attempt's message. Example: two failed adapters give "first message;
    // second message".
    std::string failures;
    const auto note = [&failures](const std::string& text) {
        if (!failures.empty()) failures += "; ";
        failures += text;
    };
    try {
        // Missing libraries throw here; the outer catch records it as the only failure.
        const D3D12Functions& d3d12 = d3d12_functions();
        Com<IDXGIFactory4> factory;
        check(d3d12.create_dxgi_factory1(__uuidof(IDXGIFactory4), factory.out()),
              "CreateDXGIFactory1");
        for (const Com<IDXGIAdapter1>& adapter : hardware_adapters(factory.get())) {
            // Each attempt starts afresh; a half-made renderer gives its backend back first.
            auto renderer = std::make_unique<D3D12Renderer>(window);
            // A failed adapter is only noted; its renderer is destroyed at the end of the
            // iteration and the next adapter is tried.
            try {
                renderer->init(d3d12.create_device, factory.get(), adapter.get());
                return renderer;
            } catch (const std::exception& failure) {
                note(failure.what());
            }
        }
        // WARP is tried after every hardware adapter failed or none was found; its failure goes to
        // the outer catch.
        Com<IDXGIAdapter1> warp;
        check(factory->EnumWarpAdapter(__uuidof(IDXGIAdapter1), warp.out()),
              "IDXGIFactory4::EnumWarpAdapter");
        auto renderer = std::make_unique<D3D12Renderer>(window);
        renderer->init(d3d12.create_device, factory.get(), warp.get());
        return renderer;
    } catch (const std::exception& failure) {
        note(failure.what());
    }
    return std::unexpected(failures);
}

}  // namespace kx::platform

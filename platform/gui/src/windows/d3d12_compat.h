// mingw-w64 10 (Debian 12) declares D3D12SerializeRootSignature but not its function pointer
// type, which the toolkit's Direct3D 12 backend loads it through. Forced in before that file.
#pragma once

#include <d3d12.h>

#define PFN_D3D12_SERIALIZE_ROOT_SIGNATURE kx_PFN_D3D12_SERIALIZE_ROOT_SIGNATURE
typedef HRESULT(WINAPI* kx_PFN_D3D12_SERIALIZE_ROOT_SIGNATURE)(const D3D12_ROOT_SIGNATURE_DESC*,
                                                               D3D_ROOT_SIGNATURE_VERSION,
                                                               ID3DBlob**, ID3DBlob**);

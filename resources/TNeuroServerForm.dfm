object NeuroServerForm: TNeuroServerForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'NeuroServer Interface'
  ClientHeight = 160
  ClientWidth = 300
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnClose = FormClose
  OnShow = FormShow
  object HostLabel: TLabel
    Left = 16
    Top = 16
    Width = 80
    Height = 13
    Caption = 'Remote Host'
  end
  object PortLabel: TLabel
    Left = 16
    Top = 56
    Width = 80
    Height = 13
    Caption = 'Remote Port'
  end
  object RemoteHostMemo: TMemo
    Left = 104
    Top = 12
    Width = 180
    Height = 24
    Alignment = taCenter
    ScrollBars = ssNone
    WantReturns = False
    WordWrap = False
    OnExit = RemoteHostMemoExit
    OnKeyPress = RemoteHostMemoKeyPress
    OnKeyUp = RemoteHostMemoKeyUp
  end
  object RemotePortMemo: TMemo
    Left = 104
    Top = 52
    Width = 180
    Height = 24
    Alignment = taCenter
    ScrollBars = ssNone
    WantReturns = False
    WordWrap = False
    Lines.Strings = (
      '8336')
    OnExit = RemotePortMemoExit
    OnKeyPress = RemotePortMemoKeyPress
    OnKeyUp = RemotePortMemoKeyUp
  end
  object ConnectBtn: TButton
    Left = 40
    Top = 108
    Width = 100
    Height = 27
    Caption = 'Connect'
    OnClick = ConnectBtnClick
  end
  object DisConnectBtn: TButton
    Left = 160
    Top = 108
    Width = 100
    Height = 27
    Caption = 'Disconnect'
    OnClick = DisConnectBtnClick
  end
end

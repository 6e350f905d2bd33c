object RewardForm: TRewardForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Reward'
  ClientHeight = 296
  ClientWidth = 291
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
